/*
 * Exercises motion that is computed from formulas, for figures made of parts and for single props.
 * Evaluate turns a pose and its timing into offsets for each part, and Calm strips the decoration
 * from that result for reduced motion; both are tested without a scene. The scene tests then
 * configure components from JSON, run frames and read the transforms. Movement there depends on a
 * render backend being set, and the backend has to be cleared again before it is destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/FigureMotion.h"
#include "platform/anim/Oscillator.h"
#include "platform/content/ContentError.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::FigureMotion;
using platform::FigurePose;

// Stands in for the window: figures move only where something draws.
struct DrawingBackend : platform::IRenderBackend {
    // Draws nothing; being registered with the RenderWorld is what lets figures move.
    void Render(const platform::RenderFrame&) override {}
    bool Screenshot(const std::string&, std::string&) override { return false; }
};

TEST(FigureMotionTest, PosesMoveThePartsThatMakeThem) {
    using P = FigureMotion;
    const float quarter = 1.5707964f;  // a quarter of the walk cycle: the legs at their widest
    const auto walk = P::Evaluate(FigurePose::Walk, 0.0f, 1.0f, quarter);
    EXPECT_GT(walk[P::LeftLeg].degrees.x, 20.0f);
    EXPECT_FLOAT_EQ(walk[P::LeftLeg].degrees.x, -walk[P::RightLeg].degrees.x) << "legs in turn";
    // Opposite signs make the product negative, so the arm swings against the leg on its own side.
    EXPECT_LT(walk[P::LeftArm].degrees.x * walk[P::LeftLeg].degrees.x, 0.0f) << "arm against leg";
    EXPECT_GT(walk[P::Figure].position.y, 0.0f) << "the bob of the step";
    // The third argument scales the stride; the phase is the same, so the smaller angle comes from
    // the speed alone.
    const auto slower = P::Evaluate(FigurePose::Walk, 0.0f, 0.4f, quarter);
    EXPECT_LT(slower[P::LeftLeg].degrees.x, walk[P::LeftLeg].degrees.x)
        << "a slow walk swings less";

    EXPECT_LT(P::Evaluate(FigurePose::Lie, 0.0f, 0.0f, 0.0f)[P::Figure].degrees.x, -60.0f);
    EXPECT_LT(P::Evaluate(FigurePose::Sit, 0.0f, 0.0f, 0.0f)[P::Figure].position.y, -0.2f);
    // Lying and push-ups tip the figure opposite ways about x, so the sign is part of the check.
    EXPECT_GT(P::Evaluate(FigurePose::Pushup, 0.0f, 0.0f, 0.0f)[P::Figure].degrees.x, 60.0f);
    EXPECT_LT(P::Evaluate(FigurePose::Cheer, 0.0f, 0.0f, 0.0f)[P::LeftArm].degrees.z, -100.0f);
    const float breath = P::Evaluate(FigurePose::Idle, 0.55f, 0.0f, 0.0f)[P::Body].stretch;
    EXPECT_NE(breath, 1.0f);
    // Together with the line above: the breath must show, yet stay within five percent.
    EXPECT_NEAR(breath, 1.0f, 0.05f);
}

TEST(FigureMotionTest, ReducedMotionKeepsThePoseAndDropsTheDecoration) {
    using P = FigureMotion;
    const float quarter = 1.5707964f;
    // Calm needs the pose as well as the offsets, because what counts as decoration depends on it:
    // a walk keeps its leg swing, while idling loses its breath.
    const auto idle = P::Calm(FigurePose::Idle, P::Evaluate(FigurePose::Idle, 0.55f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(idle[P::Body].stretch, 1.0f) << "no breath";
    EXPECT_FLOAT_EQ(idle[P::Head].degrees.y, 0.0f) << "no look around";
    const auto walk = P::Calm(FigurePose::Walk, P::Evaluate(FigurePose::Walk, 0.3f, 1.0f, quarter));
    EXPECT_GT(walk[P::LeftLeg].degrees.x, 20.0f) << "the legs still walk";
    EXPECT_FLOAT_EQ(walk[P::Figure].position.y, 0.0f) << "no bob";
    EXPECT_FLOAT_EQ(walk[P::Figure].degrees.z, 0.0f) << "no sway";
    EXPECT_FLOAT_EQ(walk[P::Tail].degrees.y, 0.0f);
    const auto lie = P::Evaluate(FigurePose::Lie, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(P::Calm(FigurePose::Lie, lie)[P::Figure].degrees.x, lie[P::Figure].degrees.x)
        << "a pose that tells what the figure does stays";
}

// A figure with one arm, ready to run. The constructor does by hand what loading content does:
// create the objects, read the fields, resolve the references, then wake the figure.
class FigureMotionSceneTest : public testing::Test {
protected:
    FigureMotionSceneTest() {
        world.engine().Facility<platform::AnimationSystem>();
        platform::GameObject& root = world.Create("figure");
        figure = &root;
        arm = &world.Create("arm");
        arm->transform().SetParent(&root.transform(), false);
        arm->transform().SetLocalPosition({0.4f, 1.0f, 0.0f});
        // The arm is given by name, which Configure can't turn into an object by itself; it leaves
        // a pending reference with the reader.
        const nlohmann::json fields = nlohmann::json::parse(R"({"rightArm": "arm",
            "poses": [{"state": "Cheer", "pose": "Cheer"}]})");
        platform::FieldReader reader(fields, "test figure");
        // Configured before it wakes, as content is loaded.
        root.SetActive(false);
        motion = &root.AddComponent<FigureMotion>();
        motion->Configure(reader);
        // Every pending reference gets the arm, which works because the JSON names no other
        // object. This must come before the figure wakes and needs its parts.
        for (auto& pending : reader.TakePendingReferences()) {
            pending.resolve(*arm);
        }
        root.SetActive(true);
    }

    testsupport::TestEngine world;
    platform::GameObject* figure = nullptr;
    platform::GameObject* arm = nullptr;
    FigureMotion* motion = nullptr;
    // Declared after world and so destroyed before it. A test that registers it must unregister
    // it, or the RenderWorld would hold a dangling pointer.
    DrawingBackend backend;
};

TEST_F(FigureMotionSceneTest, PartsMoveOnlyWhereTheSceneIsDrawnAndComeBackToRest) {
    const glm::quat rest = arm->transform().localRotation();
    world.Frames(10);
    // Exact equality is meant: without a backend the rotation must not be written with even a
    // slightly different value.
    EXPECT_EQ(arm->transform().localRotation(), rest)
        << "headless: nothing is drawn, nothing moves";

    world.engine().Facility<platform::RenderWorld>().SetBackend(&backend);
    world.Frames(10);
    EXPECT_NE(arm->transform().localRotation(), rest) << "an idle arm breathes";
    // Idling turns the arm about its joint and leaves its place in the figure alone.
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0.4f, 1.0f, 0.0f));

    figure->SetActive(false);  // back to the pool
    // Switching off puts the rest rotation back, so a reused figure doesn't start from a
    // half-finished swing.
    EXPECT_EQ(arm->transform().localRotation(), rest);
    world.engine().Facility<platform::RenderWorld>().SetBackend(nullptr);
}

TEST(FigureMotionContentTest, AnUnknownPoseFailsNamingTheField) {
    const nlohmann::json fields =
        nlohmann::json::parse(R"({"poses": [{"state": "Idle", "pose": "Moonwalk"}]})");
    platform::FieldReader reader(fields, "templates/Client.json: object 'client'");
    FigureMotion motion;
    try {
        motion.Configure(reader);
        ADD_FAILURE() << "a pose of no name was accepted";
    } catch (const platform::ContentError& error) {
        // The message has to carry the field, the rejected pose and the state it was given for, so
        // an author can find the entry.
        EXPECT_NE(std::string(error.what())
                      .find("field 'poses': 'Moonwalk' for state 'Idle' is not a pose"),
                  std::string::npos)
            << error.what();
    }
}

TEST(OscillatorTest, APropSwingsAboutWhereItWasAuthored) {
    testsupport::TestEngine world;
    world.engine().Facility<platform::AnimationSystem>();
    DrawingBackend backend;
    world.engine().Facility<platform::RenderWorld>().SetBackend(&backend);
    platform::GameObject& boat = world.Create("boat");
    boat.transform().SetLocalPosition({5, 0, 2});
    const nlohmann::json fields = nlohmann::json::parse(R"({"bob": [0, 0.5, 0], "frequency": 1})");
    platform::FieldReader reader(fields, "test boat");
    auto& bobbing = boat.AddComponent<platform::Oscillator>();
    bobbing.Configure(reader);
    // The component was added to an active object before its fields were read. Switching the
    // object off and on enables it again with the fields in place.
    boat.SetActive(false);
    boat.SetActive(true);
    // Both start values lie outside the swing of -0.5 to 0.5, so the first frame replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 60; ++i) {
        world.Frame();
        lowest = std::min(lowest, boat.transform().localPosition().y);
        highest = std::max(highest, boat.transform().localPosition().y);
        EXPECT_FLOAT_EQ(boat.transform().localPosition().x, 5.0f);
    }
    // The prop rests at y = 0, so both extremes lie half a unit from it; sixty frames must be
    // enough to reach each.
    EXPECT_NEAR(highest, 0.5f, 0.05f);
    EXPECT_NEAR(lowest, -0.5f, 0.05f);
    // The backend is a local declared after world and dies first, so it is unregistered here.
    world.engine().Facility<platform::RenderWorld>().SetBackend(nullptr);
}

TEST(OscillatorTest, UnderReducedMotionAPropOnlyKeepsTurning) {
    testsupport::TestEngine world;
    world.engine().Facility<platform::AnimationSystem>();
    DrawingBackend backend;
    world.engine().Facility<platform::RenderWorld>().SetBackend(&backend);
    // Set before the component is enabled and before any frame runs, so no bob or pulse can slip
    // in.
    world.engine().SetReducedMotion(true);
    platform::GameObject& wheel = world.Create("wheel");
    // All three motions are asked for, so the checks show that bob and pulse are dropped and not
    // merely absent.
    const nlohmann::json fields = nlohmann::json::parse(
        R"({"spin": [0, 90, 0], "bob": [0, 0.5, 0], "pulse": 0.2, "frequency": 1})");
    platform::FieldReader reader(fields, "test wheel");
    wheel.AddComponent<platform::Oscillator>().Configure(reader);
    wheel.SetActive(false);
    wheel.SetActive(true);
    const glm::quat start = wheel.transform().localRotation();
    for (int i = 0; i < 20; ++i) {
        world.Frame();
        EXPECT_FLOAT_EQ(wheel.transform().localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(wheel.transform().localScale().y, 1.0f);
    }
    // The absolute dot product is the cosine of half the angle between the rotations, as q and -q
    // mean the same turn. Below 0.999 means more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(start, wheel.transform().localRotation())), 0.999f)
        << "the spin goes on";
    world.engine().Facility<platform::RenderWorld>().SetBackend(nullptr);
}

}  // namespace
