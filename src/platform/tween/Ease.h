#pragma once
// Easing curves: progress in [0, 1] in, eased progress out. Every curve maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot between the ends.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class FieldReader;

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float EaseValue(Ease ease, float progress);

// Names as content writes them: "Linear", "OutQuad", ...
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);
// Reads an ease field; an unknown name is a content error naming the field.
void ReadEase(FieldReader& fields, std::string_view name, Ease& value);

}  // namespace platform
