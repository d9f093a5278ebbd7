/*
 * Checks the easing curves as functions of time from 0 to 1, and the reading of an ease by name
 * from content. One test walks the whole enum for end values and names, one compares chosen points
 * with known results, and one gives ReadEase a present, an absent and a bad field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/content/ContentError.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/Ease.h"

namespace {

using platform::Ease;
using platform::EaseValue;

TEST(TweenEaseTest, EveryEaseStartsAtZeroEndsAtOneAndKeepsItsName) {
    // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < platform::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string name(platform::EaseName(ease));
        // The ends are compared exactly, and times outside the range are held to them, so a late
        // frame still gives the final value.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << name;
        // Continuous at the ends: close to them just inside.
        EXPECT_NEAR(EaseValue(ease, 1e-5f), 0.0f, 0.01f) << name;
        // The tolerance leaves room for steep curves: a circular ease-in is still about 0.0045
        // short of 1 here.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-5f), 1.0f, 0.01f) << name;
        EXPECT_EQ(platform::EaseFromName(name), ease) << name;
    }
    // Names are case-sensitive, so a lower-case first letter finds nothing.
    EXPECT_FALSE(platform::EaseFromName("outQuad").has_value());
}

TEST(TweenEaseTest, MidpointsFollowTheStandardCurves) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // In and Out forms mirror each other: InBounce gives 1 - 0.765625 = 0.234375. InOutQuad is
    // sampled at the quarters, 2 * 0.25 * 0.25 = 0.125 and 1 - 0.125 = 0.875, because symmetric
    // curves share the midpoint 0.5. Back and elastic curves leave the 0 to 1 range, so results
    // must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-5f)
            << platform::EaseName(c.ease) << " at " << c.at;
    }
}

TEST(TweenEaseTest, ContentNamesAnEaseOrFailsNamingTheField) {
    const nlohmann::json fields = {{"ease", "InOutBack"}, {"bad", "Wobbly"}};
    platform::FieldReader reader(fields, "scenes/Test.json: object 'panel'");
    Ease ease = Ease::Linear;
    platform::ReadEase(reader, "ease", ease);
    EXPECT_EQ(ease, Ease::InOutBack);
    // An absent field leaves the variable as it was; a reset to Linear would show here.
    platform::ReadEase(reader, "missing", ease);
    EXPECT_EQ(ease, Ease::InOutBack);
    try {
        platform::ReadEase(reader, "bad", ease);
        ADD_FAILURE() << "accepted an unknown ease";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("field 'bad': 'Wobbly' is not an ease"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
