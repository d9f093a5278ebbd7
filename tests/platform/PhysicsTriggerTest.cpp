#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::SphereCollider;
using Lines = std::vector<std::string>;

// Writes "<own object> enter|exit <other object>" for every callback it hears.
class Recorder : public platform::Component, public platform::ITriggerListener {
public:
    explicit Recorder(Lines& lines) : lines_(&lines) {}
    void OnTriggerEnter(Collider& other) override {
        lines_->push_back(gameObject().name() + " enter " + other.gameObject().name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override {
        lines_->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
    std::function<void(Collider&)> onEnter;

private:
    Lines* lines_;
};

class PhysicsTriggerTest : public testing::Test {
protected:
    PhysicsTriggerTest() {
        platform::GameObject& shore = world.Create("shore");
        trigger = &shore.AddComponent<BoxCollider>();
        trigger->SetSize({2, 2, 2});
        trigger->SetIsTrigger(true);
        shoreRecorder = &shore.AddComponent<Recorder>(lines);
    }

    SphereCollider& Mover(const char* name, glm::vec3 position = {5, 0, 0}) {
        platform::GameObject& object = world.Create(name);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        object.AddComponent<Recorder>(lines);
        return sphere;
    }
    Lines Take() { return std::exchange(lines, {}); }

    Lines lines;  // outlives the engine, whose teardown still delivers exits
    testsupport::TestEngine world;
    BoxCollider* trigger = nullptr;
    Recorder* shoreRecorder = nullptr;
};

TEST_F(PhysicsTriggerTest, EnterOnceWhileInsideAndExitWhenLeaving) {
    SphereCollider& boat = Mover("boat");
    world.Frame();
    EXPECT_TRUE(Take().empty());

    boat.transform().SetPosition({1.2f, 0, 0});  // touches the box through its side
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore enter boat", "boat enter shore"}));
    EXPECT_TRUE(platform::PhysicsWorld::Of(world.engine()).AreTouching(*trigger, boat));
    world.Frames(3);
    EXPECT_TRUE(Take().empty());

    boat.transform().SetPosition({-5, 0, 0});
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore exit boat", "boat exit shore"}));
    EXPECT_FALSE(platform::PhysicsWorld::Of(world.engine()).AreTouching(*trigger, boat));
}

TEST_F(PhysicsTriggerTest, SwitchingOffOrDestroyingAColliderInsideDeliversTheExit) {
    SphereCollider& boat = Mover("boat", {0, 0, 0});
    world.Frame();
    ASSERT_EQ(Take(), Lines({"shore enter boat", "boat enter shore"}));

    boat.gameObject().SetActive(false);
    EXPECT_EQ(Take(), Lines({"shore exit boat", "boat exit shore"}));
    world.Frame();
    EXPECT_TRUE(Take().empty());

    boat.gameObject().SetActive(true);
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore enter boat", "boat enter shore"}));

    boat.SetEnabled(false);
    EXPECT_EQ(Take(), Lines({"shore exit boat", "boat exit shore"}));
    boat.SetEnabled(true);
    world.Frame();
    ASSERT_EQ(Take().size(), 2u);

    // The trigger itself going away ends its pairs too.
    trigger->gameObject().SetActive(false);
    EXPECT_EQ(Take(), Lines({"shore exit boat", "boat exit shore"}));
    trigger->gameObject().SetActive(true);
    world.Frame();
    ASSERT_EQ(Take().size(), 2u);

    world.engine().Destroy(boat.gameObject());
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore exit boat", "boat exit shore"}));
    world.Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, OrderIsDeterministicAndCallbacksMaySwitchCollidersOff) {
    // Registration order decides: the shore first, then the movers as they were switched on.
    SphereCollider& first = Mover("first", {0, 0, 0});
    SphereCollider& second = Mover("second", {0, 0.5f, 0});
    Mover("third", {0, -0.5f, 0});
    // Solid colliders overlapping one another raise nothing.
    shoreRecorder->onEnter = [&](Collider& other) {
        if (&other == &first) {
            second.gameObject().SetActive(false);
        }
    };
    world.Frame();
    // `second` was switched off before its turn: it never entered, so it never exits.
    EXPECT_EQ(Take(), Lines({"shore enter first", "first enter shore", "shore enter third",
                             "third enter shore"}));

    // Exits come before enters within a frame.
    first.transform().SetPosition({9, 0, 0});
    second.gameObject().SetActive(true);
    shoreRecorder->onEnter = nullptr;
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore exit first", "first exit shore", "shore enter second",
                             "second enter shore"}));
}

TEST_F(PhysicsTriggerTest, OnlyEnabledListenersHearAndTwoTriggersMakeOnePair) {
    shoreRecorder->SetEnabled(false);
    SphereCollider& buoy = Mover("buoy", {0, 0, 0});
    buoy.SetIsTrigger(true);
    world.Frame();
    EXPECT_EQ(Take(), Lines({"buoy enter shore"}));
}

TEST_F(PhysicsTriggerTest, TurnedBoxesOverlapByTheirShapeNotTheirBounds) {
    // A long thin box turned 45 degrees: its bounds cover both points, the box only one.
    trigger->SetSize({4, 1, 0.2f});
    trigger->transform().SetLocalEulerAngles({0, 45, 0});
    SphereCollider& acrossTheBox = Mover("across", {1.2f, 0, 1.2f});
    acrossTheBox.SetRadius(0.2f);
    SphereCollider& alongTheBox = Mover("along", {1.2f, 0, -1.2f});
    alongTheBox.SetRadius(0.2f);
    ASSERT_TRUE(trigger->WorldBounds().Contains(acrossTheBox.transform().position()));
    world.Frame();
    EXPECT_EQ(Take(), Lines({"shore enter along", "along enter shore"}));
}

TEST(PhysicsOverlapTest, BoxesSeparatedOnlyAcrossTheirEdges) {
    // Two cubes turned so their nearest edges cross at right angles; only the axis along the
    // edges' common perpendicular (x) can tell them apart.
    auto cubes = [](float gap) {
        platform::OrientedBox a;
        platform::OrientedBox b;
        const float d = std::sqrt(0.5f);
        a.axes = {glm::vec3(d, 0, -d), glm::vec3(0, 1, 0), glm::vec3(d, 0, d)};
        b.axes = {glm::vec3(d, d, 0), glm::vec3(-d, d, 0), glm::vec3(0, 0, 1)};
        a.halfExtents = b.halfExtents = glm::vec3(1.0f);
        b.center = glm::vec3(gap, 0, 0);
        return std::pair(platform::CollisionShape(a), platform::CollisionShape(b));
    };
    struct Case {
        float gap;
        bool overlaps;
    };
    // The edges meet at a gap of 2 * sqrt(2), about 2.83; faces alone would part them at 3.83.
    const Case cases[] = {{2.6f, true}, {2.8f, true}, {2.9f, false}, {3.2f, false}, {4.0f, false}};
    for (const Case& c : cases) {
        const auto [a, b] = cubes(c.gap);
        EXPECT_EQ(platform::Overlaps(a, b), c.overlaps) << c.gap;
        EXPECT_EQ(platform::Overlaps(b, a), c.overlaps) << c.gap;
    }
    // A ball against a's vertical edge, which stands sqrt(2) from its centre.
    const platform::OrientedBox a = std::get<platform::OrientedBox>(cubes(10.0f).first);
    EXPECT_TRUE(platform::Overlaps(platform::SphereShape{{0, 0, 2.4f}, 1.0f}, a));
    EXPECT_FALSE(platform::Overlaps(platform::SphereShape{{0, 0, 2.45f}, 1.0f}, a));
    EXPECT_TRUE(platform::Overlaps(platform::SphereShape{{0, 0, 2.0f}, 1.0f},
                                   platform::SphereShape{{0, 0, 4.0f}, 1.0f}));
    EXPECT_FALSE(platform::Overlaps(platform::SphereShape{{0, 0, 2.0f}, 1.0f},
                                    platform::SphereShape{{0, 0, 4.1f}, 1.0f}));
}

}  // namespace
