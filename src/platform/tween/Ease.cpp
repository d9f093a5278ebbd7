/*
 * Turns linear progress into eased progress and converts between Ease values and the names used in
 * content. EaseValue settles both ends first, then picks a formula, and many in-out curves are
 * built by passing their "in" half to InOut. The name functions share one table indexed by the
 * enum's numeric value, and ReadEase uses it to turn a content field into an Ease.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves its curve's output, so the in-out form needs a stronger pull: both constants end up
// overshooting by about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Entries must stay in the order of the Ease enumerators, since both lookups cast between index
// and enum. A swapped pair would still compile and silently select the wrong curve.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};

// Four parabolas that meet at 1: the first climbs from 0, the others dip to 0.75, 0.9375 and
// 0.984375. At t = 1/d the first gives n / (d * d) = 1, which is where the second starts.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half runs it, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // The halves join at 0.5 only because in(1) is 1. With a squared curve, t = 0.75 gives 1 -
    // 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0. Clamping also keeps the square roots of the Circ curves from going
    // negative.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return std::pow(x, 4.0f); });
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return std::pow(x, 5.0f); });
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(
                t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); });
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        // The phase offset puts the sine at -1 when t = 1, so the curve arrives at 1 without a
        // jump.
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        // Written out rather than built with InOut because its oscillation has its own period. At
        // t = 0.5 the sine is -1, so both branches give 0.5.
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c)) /
                                  2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * c) / 2.0f +
                                  1.0f;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float x = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * x * x * x + kBack * x * x;
        }
        case Ease::InOutBack:
            return InOut(
                t, [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; });
        // OutBounce run backwards and upside down, so the small bounces come first.
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by a value that is no enumerator; it eases linearly, matching the "Linear"
    // fallback of EaseName.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

// The match is exact, including case: "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

void ReadEase(FieldReader& fields, std::string_view name, Ease& value) {
    // An absent field leaves value untouched, so a default set by the caller stands.
    if (!fields.Has(name)) {
        return;
    }
    std::string text;
    fields.Field(name, text);
    if (auto ease = EaseFromName(text)) {
        value = *ease;
        return;
    }
    fields.Fail(name, "'" + text + "' is not an ease");
}

}  // namespace platform
