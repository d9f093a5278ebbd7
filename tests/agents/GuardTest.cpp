// The guard of hell: one round of patrol waypoints in random order, the patrol itself on the
// navigation mesh, and the house that opens at once or with its little scene.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "agents/AgentsTestWorld.h"
#include "agents/NavigationUtil.h"
#include "agents/guards/GuardAgent.h"
#include "agents/guards/GuardBuilding.h"
#include "agents/guards/GuardController.h"
#include "agents/guards/GuardPresentation.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::EpicUpgradesControllerEventType;
using Brimvale::Controllers::Gameplay::GuardController;

// The four patrol points stand on the test level's ground, a few steps apart.
constexpr const char* kYard = R"({
  "name": "GuardYard",
  "children": [
    {"name": "Guards", "components": [{"type": "GuardController", "guardAgent": "guard",
                                       "guardBuilding": "house", "pointsContainer": "points"}]},
    {"id": "points", "name": "Points", "children": [
      {"name": "P0", "position": [-3, 0, -8]}, {"name": "P1", "position": [3, 0, -8]},
      {"name": "P2", "position": [-3, 0, -14]}, {"name": "P3", "position": [3, 0, -14]}]},
    {"id": "house", "name": "House", "position": [0, 0, -20],
     "components": [
       {"type": "Animation", "clips": [{"name": "openGuardDoors", "length": 1}],
        "playAutomatically": false},
       {"type": "GuardBuilding", "exMark": "mark", "doorAnimation": "house"}],
     "children": [{"id": "mark", "name": "ExMark", "position": [0, 3, 0]}]},
    {"id": "guard", "name": "Guard", "position": [0, 0, -11],
     "components": [
       {"type": "NavMeshAgent", "speed": 4, "radius": 0.35, "height": 1.6, "angularSpeed": 0,
        "acceleration": 12},
       {"type": "Animator", "states": [{"name": "Idle", "length": 1, "loop": true},
                                       {"name": "WalkDefault", "length": 1, "loop": true}],
        "defaultState": "Idle", "parameters": [{"name": "IsWalking", "type": "Bool"}]},
       {"type": "GuardAgent"}]}
  ]
})";

// Gives the guard code the one answer it needs here, whether the guard is bought, and reports no
// bonus for everything else. Changing `guardBought` tells nobody: a test has to raise the upgrade
// event or the load event for it to be noticed.
class GuardEpicUpgrades : public platform::Component,
                          public Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses {
public:
    bool guardBought = false;
    float GetCurrentBonusValueByType(Brimvale::Data::EpicUpgradeType) const override { return 0; }
    bool IsGuardBought() const override { return guardBought; }
    bool TryGetManagerBonusValue(Brimvale::Data::SectionType, float&) const override {
        return false;
    }
};

// `viewOpen` is set by the test, while `locked` and `target` record the last thing the opening
// scene asked for. A null `target` therefore means either that the camera was never taken or that
// it was given back.
class TestPresentation : public platform::Component, public Brimvale::IGuardPresentation {
public:
    bool viewOpen = false;
    bool locked = false;
    platform::Transform* target = nullptr;
    bool IsAnyViewActive() const override { return viewOpen; }
    void SetGesturesLocked(bool value) override { locked = value; }
    void SetCameraTarget(platform::Transform* value) override { target = value; }
};

class GuardTest : public AgentsTest {
protected:
    // The template file is written before any test instantiates it. `epic_` points to a component
    // that belongs to the world, and each test starts with the guard not bought.
    GuardTest() {
        std::ofstream(content_.Path() / "templates" / "GuardYard.json") << kYard;
        epic_ = &world().Create("Epic").AddComponent<GuardEpicUpgrades>();
    }

    // The level comes first, so the ground and its navigation mesh are there when the guard and
    // its points are created. Tests raise `PostEverythingLoaded` themselves afterwards, which lets
    // them check the state before it.
    GuardController& LoadYard() {
        LoadLevel();
        if (engine().Instantiate("GuardYard") == nullptr) {
            throw std::runtime_error("the guard yard could not be instantiated");
        }
        return *GuardController::Instance();
    }

    // Valid only once `LoadYard` has run, since both accessors go through the controller's
    // instance without a check.
    GuardAgent& Guard() { return *GuardController::Instance()->Guard(); }
    GuardBuilding& House() { return *GuardController::Instance()->Building(); }

    // The event is sent without a payload, so a listener has to ask the bonuses whether it was the
    // guard that was bought.
    static void UpgradeEpic() {
        EventsController::TriggerEvent(EpicUpgradesControllerEventType::EpicUpgradeUpgraded);
    }

    GuardEpicUpgrades* epic_ = nullptr;
};

// Keeps the order of the points, which is what the test of random rounds compares. No entry may be
// null.
std::vector<std::string> Names(const std::vector<platform::Transform*>& points) {
    std::vector<std::string> names;
    for (const platform::Transform* point : points) {
        names.push_back(point->gameObject().name());
    }
    return names;
}

TEST_F(GuardTest, EveryWaypointIsVisitedOnceARoundInRandomOrder) {
    GuardController& guards = LoadYard();
    const std::set<std::string> all = {"P0", "P1", "P2", "P3"};
    std::set<std::vector<std::string>> orders;
    // Fixed seeds make the picks repeatable. Six seeds of two rounds collect twelve orders out of
    // the 24 possible, and the second round checks that the points are handed out again once all
    // four are used.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        platform::Random::Shared().Seed(seed);
        for (int round = 0; round < 2; ++round) {
            std::vector<platform::Transform*> picked;
            for (int i = 0; i < 4; ++i) {
                picked.push_back(guards.GetRandomWaypoint());
                ASSERT_NE(picked.back(), nullptr);
            }
            const std::vector<std::string> names = Names(picked);
            // Four picks that give a set of four names can contain neither a repeat nor a gap.
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), all)
                << "seed " << seed << ", round " << round;
            orders.insert(names);
        }
    }
    EXPECT_GT(orders.size(), 1u) << "the order is random";
}

TEST_F(GuardTest, WithoutWaypointsThereIsNothingToPick) {
    LoadLevel();
    // The controller is added bare, without the yard's fields, so it has no points container to
    // pick from.
    auto& guards = world().Create("Guards").AddComponent<GuardController>();
    EXPECT_EQ(guards.GetRandomWaypoint(), nullptr);
}

TEST_F(GuardTest, AnOwnedGuardPatrolsFromTheLoadComingToRestAtEveryPointOfARound) {
    // Set before the load event, so the guard counts as already owned and not as bought during
    // play.
    epic_->guardBought = true;
    LoadYard();
    world().Frame();
    ASSERT_FALSE(Guard().NavigationAgent()->enabled()) << "navigation is off until it starts";
    EXPECT_FALSE(House().IsOpened());

    EventsController::TriggerEvent(Brimvale::SceneEvent::PostEverythingLoaded);
    EXPECT_TRUE(House().IsOpened());
    EXPECT_FALSE(House().IsOpening()) << "an owned guard's house opens without its scene";
    EXPECT_FALSE(House().ExMark()->activeSelf());
    EXPECT_FALSE(House().DoorAnimation()->isPlaying());
    // A clip at its end while nothing is playing means that the doors were put straight into their
    // open pose.
    EXPECT_FLOAT_EQ(House().DoorAnimation()->normalizedTime(GuardBuilding::openDoorsClip), 1.0f);
    EXPECT_TRUE(Guard().NavigationAgent()->enabled());
    EXPECT_TRUE(Guard().IsPatrolling());

    std::vector<std::string> visits;
    const auto points = GuardController::Instance()->PointsContainer();
    bool walked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A point counts only when the agent has completed its path, so points that are merely
            // passed on the way to another one are left out.
            platform::NavMeshAgent* agent = Guard().NavigationAgent();
            walked = walked || Guard().GuardAnimator()->GetBool("IsWalking");
            if (!NavigationUtil::IsNavigationCompletePath(agent)) {
                return false;
            }
            for (int i = 0; i < points->childCount(); ++i) {
                const platform::Transform& point = points->GetChild(i);
                const glm::vec3 offset = point.position() - Guard().transform().position();
                // Height is ignored, as the agent does not stand exactly at the authored points.
                // These lie at least 6 apart, so a radius of 0.6 matches one at most, and the
                // start at (0, -11) is over 4 away from all of them. Comparing with the last visit
                // keeps a rest of many frames from being counted again.
                if (glm::length(glm::vec2(offset.x, offset.z)) < 0.6f &&
                    (visits.empty() || visits.back() != point.gameObject().name())) {
                    visits.push_back(point.gameObject().name());
                }
            }
            // Five visits cover a full round and the start of the next. If a round begins at the
            // point where the last one ended, that repeat is not recorded and the wait goes on to
            // the following point.
            return visits.size() >= 5;
        },
        2400));
    // The assertion above guarantees at least five entries, so taking the first four stays within
    // the vector.
    const std::set<std::string> firstRound(visits.begin(), visits.begin() + 4);
    EXPECT_EQ(firstRound.size(), 4u) << "four different points before any repeats";
    EXPECT_TRUE(walked) << "the animator follows the walk";
    EXPECT_EQ(Guard().ActiveWalkStateType(), GuardAgent::WalkAnimationStateType::WalkDefault);
}

TEST_F(GuardTest, AGuardNotOwnedStaysHomeAndTheHouseClosed) {
    LoadYard();
    // Both triggers that can open the house are raised while the guard is not bought, and the ten
    // frames give a delayed start time to show itself.
    EventsController::TriggerEvent(Brimvale::SceneEvent::PostEverythingLoaded);
    UpgradeEpic();
    world().Frames(10);
    EXPECT_FALSE(House().IsOpened());
    EXPECT_FALSE(House().IsOpening());
    EXPECT_TRUE(House().ExMark()->activeSelf());
    EXPECT_FALSE(Guard().IsPatrolling());
    EXPECT_FALSE(Guard().NavigationAgent()->enabled());
}

TEST_F(GuardTest, BuyingTheGuardWaitsForTheViewsThenFramesTheHouseAndOpensIt) {
    auto& presentation = world().Create("Views").AddComponent<TestPresentation>();
    presentation.viewOpen = true;
    LoadYard();
    EventsController::TriggerEvent(Brimvale::SceneEvent::PostEverythingLoaded);
    epic_->guardBought = true;
    UpgradeEpic();
    // The house counts as opening from the moment of purchase, even though the scene itself is
    // still waiting for the view to close.
    EXPECT_TRUE(House().IsOpening());
    world().Frames(30);
    EXPECT_FALSE(presentation.locked) << "nothing happens while a view is open";
    EXPECT_EQ(presentation.target, nullptr);

    presentation.viewOpen = false;
    // One frame is enough to notice the closed view, lock the gestures and point the camera at the
    // house.
    world().Frame();
    EXPECT_TRUE(presentation.locked);
    EXPECT_EQ(presentation.target, &House().transform());
    UpgradeEpic();  // another upgrade while the scene plays changes nothing
    EXPECT_TRUE(presentation.locked);

    // The times follow from 30 frames a second, counted from here: 55 frames are 1.83 s, 65 are
    // 2.17 s and 160 are 5.33 s. The checks only bracket the steps: the doors start between the
    // first two, and the scene is over by the third.
    world().Frames(55);  // 1.83 s
    EXPECT_FALSE(House().DoorAnimation()->isPlaying());
    world().Frames(10);  // 2.17 s
    EXPECT_TRUE(House().DoorAnimation()->IsPlaying(GuardBuilding::openDoorsClip));
    // The guard must not set off while the doors are still moving; its patrol begins when the
    // house is open.
    EXPECT_FALSE(Guard().IsPatrolling());

    world().Frames(95);  // 5.33 s
    EXPECT_TRUE(House().IsOpened());
    EXPECT_FALSE(House().IsOpening());
    EXPECT_TRUE(Guard().IsPatrolling());
    EXPECT_FALSE(presentation.locked);
    EXPECT_EQ(presentation.target, nullptr);
    EXPECT_FALSE(House().ExMark()->activeSelf());
}

TEST_F(GuardTest, AnOpeningCutShortGivesTheCameraBack) {
    auto& presentation = world().Create("Views").AddComponent<TestPresentation>();
    LoadYard();
    epic_->guardBought = true;
    UpgradeEpic();
    world().Frames(5);
    // Without this check the expectations below would also pass if the scene had never started.
    ASSERT_TRUE(presentation.locked);
    // No frame runs after this call, so the gestures and the camera have to be released during the
    // deactivation itself, not by a later update that an inactive object would not get.
    House().gameObject().SetActive(false);
    EXPECT_FALSE(presentation.locked);
    EXPECT_EQ(presentation.target, nullptr);
}

}  // namespace
}  // namespace agentstest
