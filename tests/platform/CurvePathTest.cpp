/*
 * Exercises curves that are addressed by distance along their length, first as a bare CurvePath
 * and then as the component that places one in a scene. The path tests cover open and closed
 * curves, distances outside the range and point lists with no length to walk. The component tests
 * pass JSON through a FieldReader into Configure and then query in world space, so the object's
 * position, rotation and scale enter the expected values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/curve/CurvePath.h"
#include "platform/curve/CurvePathComponent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::CurvePath;

// Compares by straight-line distance, so the tolerance bounds the error of the whole vector. A NaN
// component makes the distance NaN, and the less-than check then fails as it should.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(CurvePathTest, StraightPolylineIsMeasuredByDistanceAndClamped) {
    // Unevenly spaced points: equal distances must still be equal steps along the line.
    const CurvePath path({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(path.TotalLength(), 3.0f, 1e-4f);
    struct Case {
        float distance;
        float x;
    };
    // Distance 1.5 is half the length and must give x = 1.5; an even share per segment would give
    // x = 1. On an open path, distances below 0 and NaN land on the start, and those past 3,
    // infinity included, on the end.
    const Case cases[] = {{0.0f, 0.0f},     {0.5f, 0.5f}, {1.0f, 1.0f},  {1.5f, 1.5f},
                          {2.2f, 2.2f},     {3.0f, 3.0f}, {-1.0f, 0.0f}, {10.0f, 3.0f},
                          {INFINITY, 3.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        const std::string what = "d=" + std::to_string(c.distance);
        ExpectNear(path.PointAtDistance(c.distance), {c.x, 0, 0}, 2e-3f, what);
        // The direction keeps unit length at clamped distances too, where no movement is left.
        ExpectNear(path.DirectionAtDistance(c.distance), {1, 0, 0}, 1e-3f, what);
    }
}

TEST(CurvePathTest, ClosedCurvePassesThroughItsPointsAtUniformSpeedAndWraps) {
    std::vector<glm::vec3> circle;
    for (int i = 0; i < 16; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 16.0f;
        circle.emplace_back(std::cos(angle), 0.0f, std::sin(angle));
    }
    // The 16 points don't repeat the first one; the closed flag adds the stretch from the last
    // point back to it.
    const CurvePath path(circle, true);
    const float length = path.TotalLength();
    // Straight chords would add up to 32 * sin(pi/16), about 6.243 against 6.283, so this
    // tolerance demands a curve that bulges between its points.
    EXPECT_NEAR(length, glm::two_pi<float>(), 1e-2f);

    constexpr int kSteps = 200;
    const float step = length / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const glm::vec3 here = path.PointAtDistance(step * static_cast<float>(i));
        // For the last i this distance is the full length, so the seam between end and start is
        // measured as well.
        const glm::vec3 next = path.PointAtDistance(step * static_cast<float>(i + 1));
        EXPECT_NEAR(glm::distance(here, next), step, step * 0.01f) << i;
        // The middle of a straight chord would lie at radius cos(pi/16), about 0.981, well outside
        // the tolerance.
        EXPECT_NEAR(glm::length(here), 1.0f, 2e-3f) << i;
        // Going round the circle: the tangent is square to the radius.
        EXPECT_NEAR(glm::dot(path.DirectionAtDistance(step * static_cast<float>(i)), here), 0.0f,
                    2e-2f)
            << i;
    }
    ExpectNear(path.PointAtDistance(0.0f), circle[0], 1e-5f, "start");
    ExpectNear(path.PointAtDistance(length), circle[0], 1e-3f, "full turn");
    ExpectNear(path.PointAtDistance(length + 0.3f), path.PointAtDistance(0.3f), 1e-3f, "wrap");
    // Distances wrap in both directions on a closed curve, where an open one clamps.
    ExpectNear(path.PointAtDistance(-0.3f), path.PointAtDistance(length - 0.3f), 1e-3f,
               "backwards");
}

TEST(CurvePathTest, PathsWithoutExtent) {
    // Without points there is nothing to interpolate, so the answers are exact zeros and not NaN.
    const CurvePath none;
    EXPECT_EQ(none.TotalLength(), 0.0f);
    EXPECT_EQ(none.PointAtDistance(1.0f), glm::vec3(0.0f));
    EXPECT_EQ(none.DirectionAtDistance(1.0f), glm::vec3(0.0f));

    const CurvePath single({{4, 5, 6}});
    EXPECT_EQ(single.PointAtDistance(2.0f), glm::vec3(4, 5, 6));
    // One point has a position but no direction, and the zero vector says so.
    EXPECT_EQ(single.DirectionAtDistance(2.0f), glm::vec3(0.0f));

    // A repeated point adds no length and breaks nothing.
    const CurvePath repeated({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(repeated.TotalLength(), 4.0f, 1e-3f);
    ExpectNear(repeated.PointAtDistance(2.0f), {2, 0, 0}, 1e-3f, "at the repeat");
    // Distance 2 falls on the zero-length piece between the equal points. The direction must come
    // from its neighbours, as normalising a zero vector would give NaN.
    ExpectNear(repeated.DirectionAtDistance(2.0f), {1, 0, 0}, 1e-3f, "direction at the repeat");
    // Closing a loop by repeating its first point changes nothing.
    const std::vector<glm::vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    std::vector<glm::vec3> repeatedStart = square;
    repeatedStart.push_back(square[0]);
    EXPECT_FLOAT_EQ(CurvePath(repeatedStart, true).TotalLength(),
                    CurvePath(square, true).TotalLength());
}

TEST(CurvePathComponentTest, ReadsLocalPointsAndAnswersInWorldSpace) {
    testsupport::TestEngine world;
    platform::GameObject& object = world.Create("path");
    auto& component = object.AddComponent<platform::CurvePathComponent>();
    const nlohmann::json fields =
        nlohmann::json::parse(R"({"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "closed": false})");
    platform::FieldReader reader(fields, "scenes/Test.json: object 'path'");
    component.Configure(reader);
    EXPECT_EQ(component.Points().size(), 3u);
    EXPECT_FALSE(component.Closed());

    object.transform().SetPosition({10, 0, 0});
    object.transform().SetLocalEulerAngles({0, -90, 0});
    object.transform().SetLocalScale(glm::vec3(2.0f));
    // The local length is 2 and the scale doubles it, so lengths and distances are in world units.
    EXPECT_NEAR(component.TotalLength(), 4.0f, 1e-3f);
    // World distance 1 is local x = 0.5, which scales to 1, turns onto +z under the yaw of -90
    // degrees and shifts by x = 10.
    ExpectNear(component.PointAtDistance(1.0f), {10, 0, 1}, 1e-3f, "turned");
    // The scale of 2 must not stretch the direction.
    ExpectNear(component.DirectionAtDistance(1.0f), {0, 0, 1}, 1e-3f, "turned");

    // Moving the object moves the answers.
    object.transform().SetPosition({0, 5, 0});
    ExpectNear(component.PointAtDistance(4.0f), {0, 5, 4}, 1e-3f, "moved");
}

TEST(CurvePathComponentTest, BadPointsFailNamingTheField) {
    // In turn: a point with two numbers, a coordinate that is text, points that are no list, and a
    // flag that is a number.
    const char* inputs[] = {R"({"points": [[0, 0]]})", R"({"points": [[0, 0, "x"]]})",
                            R"({"points": 3})", R"({"closed": 1})"};
    for (const char* input : inputs) {
        const nlohmann::json fields = nlohmann::json::parse(input);
        platform::FieldReader reader(fields, "scenes/Test.json: object 'path'");
        platform::CurvePathComponent component;
        try {
            component.Configure(reader);
            // Reached when Configure doesn't throw. The failure is not fatal, so the remaining
            // inputs still run.
            ADD_FAILURE() << "accepted " << input;
        } catch (const platform::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("object 'path': field '"), std::string::npos) << message;
        }
    }
}

}  // namespace
