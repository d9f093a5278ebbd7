// The behaviour action catalogue: items and their parts, particles, a push-ups box, browsing
// random spots, the restaurant, timelines and their signals, the cannon, the portal and the
// lift ride. Actions are built from content, so the tests read their fields as scenes do.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "agents/AgentsTestWorld.h"
#include "agents/catalogue/ClientAgentPlayTimelineAction.h"
#include "agents/props/PushupsBox.h"
#include "agents/props/RestaurantTable.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace agentstest {
namespace {

using Brimvale::Components::AgentItem;
using Modules::Tessel::Actions::ClientAgentPlayTimelineAction;
using nlohmann::json;

// Finds an object by name anywhere below `root`, inactive ones included.
platform::Transform* FindDeep(platform::Transform& root, const std::string& name) {
    // Searches depth first and in child order, so with duplicate names the first match on the way
    // down wins. The name of `root` itself is not tested. Callers that dereference the result
    // directly rely on the object being in the tree they have just built.
    for (int i = 0; i < root.childCount(); ++i) {
        platform::Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name) {
            return &child;
        }
        if (platform::Transform* found = FindDeep(child, name)) {
            return found;
        }
    }
    // Reached for a leaf as well as for a failed search; the recursion above reads null as "go on
    // with the next sibling".
    return nullptr;
}

// Gives the three-number array that a template's "position" field takes, so a computed world
// position can be put into test content.
json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// Compares the straight-line distance, not each axis, and the limit itself still passes. Tests
// widen the tolerance where a client stands on the navigation mesh, since its surface is not
// exactly at ground height.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    return glm::length(a - b) <= tolerance;
}

class CatalogueTest : public AgentsTest {
protected:
    // The shared generator is seeded before the level loads, so each test starts from the same
    // random sequence. The browsing test needs this: it expects a dozen runs to cover every
    // possible visit count.
    CatalogueTest() {
        platform::Random::Shared().Seed(20240607);
        engine().Facility<platform::TweenSystem>();
        LoadLevel();
    }

    // Writes `object` as a template and instantiates it (under `parent` when given).
    platform::GameObject& Build(json object, platform::Transform* parent = nullptr) {
        // The counter gives each template its own file, "Catalogue0.json", then "Catalogue1.json"
        // and so on, so a second Build in one test does not overwrite or reuse the first. The root
        // object gets the same name, replacing whatever the caller passed in its copy of the JSON.
        const std::string name = "Catalogue" + std::to_string(built_++);
        object["name"] = name;
        // The stream is a temporary that dies at the end of this statement, which closes and
        // flushes the file. Keeping it in a named variable would leave the content possibly
        // unwritten when Instantiate reads it below.
        std::ofstream(content_.Path() / "templates" / (name + ".json")) << object.dump();
        platform::GameObject* made = engine().Instantiate(name, parent);
        // Throws because the ASSERT macros return from the function with no value, which one
        // returning a reference cannot do. GoogleTest reports the exception as a failure of the
        // running test.
        if (made == nullptr) {
            throw std::runtime_error("the test template could not be instantiated");
        }
        return *made;
    }

    // Looks up an object by its "name", not its "id". Ids link fields inside a template, as
    // "particles" points at "fx", while the tests find the same object as "Fx".
    template <class T>
    T& Component(platform::GameObject& root, const std::string& name) {
        // The root is compared first because FindDeep only looks below the transform it is given.
        platform::Transform* at =
            root.name() == name ? &root.transform() : FindDeep(root.transform(), name);
        // A missing object and a missing component both end as null here, so one exception covers
        // the two cases.
        T* found = at != nullptr ? at->gameObject().GetComponent<T>() : nullptr;
        if (found == nullptr) {
            throw std::runtime_error("no such component on " + name);
        }
        return *found;
    }

    // Tests check effects straight after this call, before any frame has run, so they depend on
    // the action's first step being taken inside it.
    platform::RoutineHandle Start(ClientAgent& client, BehaviourAction& action) {
        return BehaviourAction::StartAction(client, &action);
    }

    // Returns false when the action is still running after `maxFrames`, so callers wrap it in an
    // assertion. The tests count 30 frames to a second, which makes the default of 900 a limit of
    // 30 s.
    bool RunOut(const platform::RoutineHandle& handle, int maxFrames = 900) {
        return RunUntil([&] { return !handle.IsRunning(); }, maxFrames);
    }

    // A client being served at `spot` (a spot under the Stands section: 2 s of service).
    ClientAgent& ServedClient(ProgressableObjective& spot) {
        // The client is created at the head of the queue, so it has no distance to walk before it
        // is made the current one.
        ClientAgent& client = AddClient(spot.GetQueuePosition(0));
        client.SetProgressableObjective(&spot, false);
        world().Frame();
        spot.SetCurrentAgent(client);
        // Checked here so that a test never goes on with an idle spot, where the later failures
        // would say nothing about the real cause.
        if (!spot.IsProgressing(client)) {
            throw std::runtime_error("the client is not being served");
        }
        return client;
    }

    // Reads the item's own active flag, so the answer does not depend on whether its parents are
    // active. A client that has no item of this type counts as not showing it.
    static bool ItemShown(ClientAgent& client, AgentItem::ItemType type) {
        for (const AgentItem* item : client.ClientAgentItems()->Items()) {
            if (item->type == type) {
                return item->gameObject().activeSelf();
            }
        }
        return false;
    }

    // Adds a state of a known length, in seconds, that leads back to Idle. Tests can then count
    // the frames an action waits, and the client is ready for another animation afterwards.
    static void AddState(ClientAgent& client, const std::string& name, float length) {
        platform::AnimatorStateDefinition state;
        state.name = name;
        state.length = length;
        state.transitions.push_back({"Idle", 0.0f, 1.0f, {}});
        client.ClientAnimator()->AddState(state);
    }

    // GoogleTest builds a new fixture object for each test, so the numbering starts at 0 again
    // every time.
    int built_ = 0;
};

// ---- items ---------------------------------------------------------------------------------

TEST_F(CatalogueTest, AnItemIsShownAroundItsAnimationAsConfigured) {
    ClientAgent& client = AddClient({0, 0, -5});
    AddState(client, "Drink", 0.3f);
    struct Case {
        std::string state;
        bool deferred;
        bool hide;
        bool shownDuring;
        bool shownAfter;
    };
    // The columns are state, deferred, hide, shown during and shown after. For example, {"Drink",
    // false, true, true, false} shows the cup at once and hides it when Drink ends, while
    // {"Drink", true, false, false, true} keeps it hidden until then. Deferring with no animation
    // never shows the cup.
    const Case cases[] = {
        {"", false, true, true, true},  // no animation: shown, and never hidden again
        {"", true, true, false, false},      {"Drink", false, true, true, false},
        {"Drink", false, false, true, true}, {"Drink", true, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string label = "state '" + c.state + "' deferred " + std::to_string(c.deferred) +
                                  " hide " + std::to_string(c.hide);
        // The cases share one client and the first leaves the cup shown, so the items are cleared
        // before each one. Otherwise a deferred case would start with the cup already visible.
        client.SetCurrentActiveItem(AgentItem::ItemType::None);
        // The extra pair of braces matters: the JSON library turns a list of string-keyed pairs
        // into an object, and a list holding that object into an array. "components" has to be an
        // array even with a single entry.
        platform::GameObject& object = Build({{"components",
                                               {{{"type", "ActivateClientAgentItemAction"},
                                                 {"itemType", "Cup"},
                                                 {"animatorStateName", c.state},
                                                 {"hideAfterAnimation", c.hide},
                                                 {"activateItemAfterAnimation", c.deferred}}}}});
        const auto handle = Start(client, *object.GetComponent<BehaviourAction>());
        // Checked before any frame passes, so the item has to be switched in the action's first
        // step.
        EXPECT_EQ(ItemShown(client, AgentItem::ItemType::Cup), c.shownDuring) << label;
        if (c.state.empty()) {
            world().Frame();
            EXPECT_FALSE(handle.IsRunning()) << label << ": one frame only";
        } else {
            // Three frames are 0.1 s, well inside the 0.3 s of Drink, so the action must still be
            // waiting and the item must not have changed yet.
            world().Frames(3);
            EXPECT_TRUE(handle.IsRunning()) << label << ": the animation plays";
            EXPECT_EQ(ItemShown(client, AgentItem::ItemType::Cup), c.shownDuring) << label;
        }
        ASSERT_TRUE(RunOut(handle)) << label;
        EXPECT_EQ(ItemShown(client, AgentItem::ItemType::Cup), c.shownAfter) << label;
    }
}

TEST_F(CatalogueTest, APartialItemGroupIsShownAndNoneHidesEveryGroup) {
    ClientAgent& client = AddClient({0, 0, -5});
    platform::GameObject& food = FindDeep(client.transform(), "Food")->gameObject();
    platform::GameObject& drink = FindDeep(client.transform(), "Drink")->gameObject();
    // Both groups start hidden, so a group seen active later can only have been switched on by the
    // action.
    food.SetActive(false);
    drink.SetActive(false);
    // An assertion that fails in here leaves only the lambda. The failure is recorded, but the
    // test carries on with its next lines.
    auto show = [&](const std::string& group) {
        platform::GameObject& object = Build({{"components",
                                               {{{"type", "ActivateClientAgentPartialItemAction"},
                                                 {"itemType", "RestaurantTray"},
                                                 {"partialItemGroup", group}}}}});
        ASSERT_TRUE(RunOut(Start(client, *object.GetComponent<BehaviourAction>())));
    };
    show("Group2");
    EXPECT_FALSE(food.activeSelf());
    EXPECT_TRUE(drink.activeSelf());
    show("Group1");
    EXPECT_TRUE(food.activeSelf());
    EXPECT_TRUE(drink.activeSelf()) << "showing a group leaves the others";
    // Both groups are showing at this point, so this proves that None clears them together and not
    // just the one shown last.
    show("None");
    EXPECT_FALSE(food.activeSelf());
    EXPECT_FALSE(drink.activeSelf());
}

// ---- particles -----------------------------------------------------------------------------

TEST_F(CatalogueTest, ParticlesPlayInTheFirstStepWithoutADelayAndAfterItOtherwise) {
    ClientAgent& client = AddClient({0, 0, -5});
    // The one comparison `delay == 0.0f` serves both runs: with no delay the particles must
    // already play at each check, and with 0.5 s they must still be silent at the first two.
    for (const float delay : {0.0f, 0.5f}) {
        platform::GameObject& object =
            Build({{"components",
                    {{{"type", "PlayParticlesAction"}, {"particles", "fx"}, {"timeDelay", delay}}}},
                   {"children",
                    {{{"id", "fx"},
                      {"name", "Fx"},
                      {"components",
                       {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"loop", true}}}}}}}});
        // The system does not play on awake, so it can only be started by the action, and it
        // loops, so it cannot run out before the last check.
        auto& fx = Component<platform::ParticleSystem>(object, "Fx");
        const auto handle = Start(client, *object.GetComponent<BehaviourAction>());
        EXPECT_EQ(fx.IsPlaying(), delay == 0.0f) << "delay " << delay;
        world().Frames(12);  // 0.4 s
        EXPECT_EQ(fx.IsPlaying(), delay == 0.0f) << "delay " << delay;
        // Brings the total to 16 frames, about 0.53 s, just past the delay of 0.5 s.
        world().Frames(4);
        EXPECT_TRUE(fx.IsPlaying()) << "delay " << delay;
        // Allows only three more frames: the action must end soon after starting the particles,
        // even though the looping system itself never finishes.
        EXPECT_TRUE(RunOut(handle, 3));
    }
}

// ---- the push-ups box ----------------------------------------------------------------------

TEST_F(CatalogueTest, ThePushupsBoxGoesToTheLastBackpackContainerAndBackToItsPlace) {
    ClientAgent& client = AddClient({0, 0, -5});
    // Creates an empty object under `parent`, used to give the client a small skeleton with two
    // containers of the same name on different branches.
    auto child = [&](platform::Transform& parent, const char* name) -> platform::Transform& {
        platform::GameObject& object = world().Create(name);
        object.transform().SetParent(&parent, false);
        return object.transform();
    };
    platform::Transform& model = child(client.transform(), "CharacterRenderer");
    platform::Transform& first = child(child(model, "Spine"), "Backpack_container");
    platform::Transform& hidden = child(model, "Hips");
    platform::Transform& last = child(hidden, "Backpack_container");
    first.SetLocalPosition({0, 1, 0});
    last.SetLocalPosition({0, 0.5f, -0.3f});
    // The container expected to win sits below an inactive object, so a search that skipped
    // inactive branches would pick the other one and fail the test.
    hidden.gameObject().SetActive(false);

    // The root's action attaches the box and the one on "Give back" returns it. Both refer to the
    // same box by id, the second with "unparent" set.
    platform::GameObject& gym = Build(
        {{"position", {3, 0, -5}},
         {"components", {{{"type", "SetPushupBoxParentAction"}, {"box", "box"}}}},
         {"children",
          {{{"id", "box"},
            {"name", "Box"},
            {"position", {1, 0, 0}},
            {"components", {{{"type", "PushupsBox"}}}}},
           {{"name", "Give back"},
            {"components",
             {{{"type", "SetPushupBoxParentAction"}, {"box", "box"}, {"unparent", true}}}}}}}});
    auto& box = Component<PushupsBox>(gym, "Box");
    // Taken before anything moves the box: the root at (3, 0, -5) plus the local (1, 0, 0) gives
    // (4, 0, -5). Both the attach and the return are measured against this point.
    const glm::vec3 home = box.transform().position();

    const auto attach = Start(client, *gym.GetComponent<BehaviourAction>());
    EXPECT_EQ(box.transform().parent(), &last) << "every container in turn: the last one wins";
    EXPECT_TRUE(Near(box.transform().position(), home)) << "its world pose is kept";
    // Attaching goes on for one frame after the box has changed parent, while giving it back is
    // over within Start.
    EXPECT_TRUE(attach.IsRunning());
    world().Frame();
    EXPECT_FALSE(attach.IsRunning());

    // The box is moved to the other container by hand, so its return has to come from the
    // remembered place and not from undoing the last attach.
    box.transform().SetParent(&first, false);
    const auto back = Start(client, Component<BehaviourAction>(gym, "Give back"));
    EXPECT_FALSE(back.IsRunning()) << "unparenting ends at once";
    EXPECT_EQ(box.transform().parent(), &gym.transform());
    EXPECT_TRUE(Near(box.transform().position(), home));
}

// ---- browsing spots ------------------------------------------------------------------------

TEST_F(CatalogueTest, BrowsingVisitsOneToThreeRandomSpotsAndMayRepeatOne) {
    ClientAgent& client = AddClient({0, 0, -5});
    json spots = json::array();
    json ids = json::array();
    // The spots stand in a row at x = -1.5, 0 and 1.5. Each carries an action that writes to the
    // shared log, which is how the test learns where the client went.
    for (int i = 0; i < 3; ++i) {
        const std::string id = "s" + std::to_string(i);
        ids.push_back(id);
        spots.push_back({{"id", id},
                         {"name", id},
                         {"position", {-1.5 + 1.5 * i, 0, -6}},
                         {"components", {{{"type", "RecordingAction"}, {"name", id}}}}});
    }
    platform::GameObject& shop = Build({{"components",
                                         {{{"type", "GoToAndUseRandomItemFromLocatorAction"},
                                           {"maxRandomPlacesCount", 3},
                                           {"locatorsWithBehaviours", ids}}}},
                                        {"children", spots}});
    auto& browse = *shop.GetComponent<BehaviourAction>();
    // Collected over all the runs, since a single run can show only one visit count.
    std::set<size_t> counts;
    bool repeated = false;
    for (int run = 0; run < 12; ++run) {
        // The log belongs to the fixture and keeps growing, so it is emptied to count the visits
        // of this run alone.
        log_.clear();
        ASSERT_TRUE(RunOut(Start(client, browse))) << "run " << run;
        std::vector<std::string> visited;
        for (const std::string& line : log_) {
            // A visit writes two lines, one of them ending in " start". Counting just those gives
            // one entry per visit, and the check on the log size below then shows that the second
            // line came too.
            if (line.ends_with(" start")) {
                visited.push_back(line);
            }
        }
        ASSERT_GE(visited.size(), 1u) << "run " << run;
        ASSERT_LE(visited.size(), 3u) << "run " << run;
        EXPECT_EQ(log_.size(), 2 * visited.size()) << "each spot's action ran to its end";
        counts.insert(visited.size());
        // A set drops duplicates, so it is smaller than the list when a spot came twice: visits to
        // s1, s1 and s2 give a set of 2 against a list of 3.
        repeated = repeated ||
                   std::set<std::string>(visited.begin(), visited.end()).size() < visited.size();
    }
    // Holds for the fixed seed. A change to how many random numbers are drawn, or in which order,
    // can alter which counts turn up in twelve runs.
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
    EXPECT_TRUE(repeated) << "a spot may come twice";
}

// ---- the restaurant ------------------------------------------------------------------------

class RestaurantTest : public CatalogueTest {
protected:
    RestaurantTest() {
        // Every restaurant test starts from the same state: a client carrying a tray with food but
        // no drink, and a table with a single free place.
        client = &AddClient({0, 0, -5});
        AddState(*client, "Eat", 0.5f);
        client->SetCurrentActiveItem(AgentItem::ItemType::RestaurantTray);
        // Group1 is on and Group2 is off, which is the opposite of how the table's own tray is
        // authored below, with its food inactive and its drink active. Copying the client's groups
        // to the table therefore has to change both of them.
        client->SetPartialItemGroupActive(AgentItem::ItemType::RestaurantTray,
                                          Brimvale::Components::PartialItemGroup::Group1, true);
        client->SetPartialItemGroupActive(AgentItem::ItemType::RestaurantTray,
                                          Brimvale::Components::PartialItemGroup::Group2, false);
        // The table's only point names its stand, seat and tray by id. The tray starts inactive
        // under the table, the state it must return to once the client has left.
        restaurant = &Build(
            {{"position", {3, 0, -5}},
             {"components",
              {{{"type", "UseRestaurantTableAction"},
                {"restaurantTables", {"table"}},
                {"animatorStateName", "Eat"}}}},
             {"children",
              {{{"id", "table"},
                {"name", "Table"},
                {"components", {{{"type", "RestaurantTable"}, {"points", {"place"}}}}},
                {"children",
                 {{{"id", "place"},
                   {"name", "Place"},
                   {"components",
                    {{{"type", "RestaurantTablePoint"},
                      {"destinationTransform", "stand"},
                      {"sitTransform", "seat"},
                      {"tableTray", "tray"}}}}},
                  {{"id", "stand"}, {"name", "Stand"}, {"position", {0, 0, 1}}},
                  {{"id", "seat"}, {"name", "Seat"}, {"position", {0, 0.5, 1.5}}},
                  {{"id", "tray"},
                   {"name", "TableTray"},
                   {"active", false},
                   {"components",
                    {{{"type", "PartialItems"}, {"group1", {"food"}}, {"group2", {"drink"}}}}},
                   {"children",
                    {{{"id", "food"},
                      {"name", "TableFood"},
                      {"active", false},
                      {"components", {{{"type", "PrimitiveRenderer"}}}}},
                     {{"id", "drink"},
                      {"name", "TableDrink"},
                      {"components", {{{"type", "PrimitiveRenderer"}}}}}}}}}}}}}});
        action = restaurant->GetComponent<BehaviourAction>();
        place = &Component<RestaurantTable::Point>(*restaurant, "Place");
        // Found once and kept as a pointer, because the action takes the tray out of the table's
        // hierarchy while the client eats and a search from the restaurant would then miss it.
        tray = FindDeep(restaurant->transform(), "TableTray");
        table = FindDeep(restaurant->transform(), "Table");
    }

    // Looks the layer up by name on each call. The tests expect 0 while the tray stands on the
    // table and 1 once the client carries it again.
    float CarryWeight() const {
        platform::Animator& animator = *client->ClientAnimator();
        return animator.GetLayerWeight(animator.GetLayerIndex("CarryLayer"));
    }

    ClientAgent* client = nullptr;
    platform::GameObject* restaurant = nullptr;
    BehaviourAction* action = nullptr;
    // The tests read its IsBusy flag to follow the claim, and set it by hand to fake a full
    // restaurant.
    RestaurantTable::Point* place = nullptr;
    platform::Transform* tray = nullptr;
    // The parent the tray is expected to have again after each use.
    platform::Transform* table = nullptr;
};

TEST_F(RestaurantTest, WithEveryPlaceTakenTheClientIsLeftAsItWasAfterOneFrame) {
    // This is the only place in the restaurant, so marking it busy leaves the action with nowhere
    // to go.
    place->IsBusy = true;
    const glm::vec3 at = client->transform().position();
    const auto handle = Start(*client, *action);
    EXPECT_TRUE(handle.IsRunning());
    world().Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Near(client->transform().position(), at, 0.05f));
    EXPECT_TRUE(ItemShown(*client, AgentItem::ItemType::RestaurantTray));
    EXPECT_TRUE(client->NavigationAgent()->enabled());
    // The claim belongs to someone else, so the action must not clear it on its way out.
    EXPECT_TRUE(place->IsBusy);
    EXPECT_FALSE(tray->gameObject().activeSelf());
}

TEST_F(RestaurantTest, AClientEatsAtAFreePlaceAndLeavesItAsItFoundIt) {
    const auto handle = Start(*client, *action);
    EXPECT_TRUE(place->IsBusy) << "claimed before walking there";
    // The state is the sign that the client has arrived and sat down; walking time varies, so no
    // frame count is used. The checks that follow describe the middle of the meal.
    ASSERT_TRUE(RunUntil([&] { return client->ClientAnimator()->IsStatePlaying("Eat"); }));
    // The seat is at (3, 0.5, -3.5), above the floor, which is why navigation has to be off while
    // the client sits there.
    EXPECT_TRUE(Near(client->transform().position(),
                     FindDeep(restaurant->transform(), "Seat")->position(), 0.01f));
    EXPECT_FALSE(client->NavigationAgent()->enabled());
    EXPECT_FALSE(ItemShown(*client, AgentItem::ItemType::RestaurantTray));
    EXPECT_EQ(CarryWeight(), 0.0f);
    EXPECT_EQ(tray->parent(), nullptr) << "the tray is put down on its own";
    EXPECT_TRUE(tray->gameObject().activeSelf());
    EXPECT_TRUE(FindDeep(*tray, "TableFood")->gameObject().activeSelf()) << "the client's food";
    EXPECT_FALSE(FindDeep(*tray, "TableDrink")->gameObject().activeSelf());

    ASSERT_TRUE(RunOut(handle));
    EXPECT_FALSE(place->IsBusy);
    EXPECT_EQ(tray->parent(), table);
    EXPECT_FALSE(tray->gameObject().activeSelf());
    EXPECT_TRUE(ItemShown(*client, AgentItem::ItemType::RestaurantTray));
    EXPECT_EQ(CarryWeight(), 1.0f);
    EXPECT_TRUE(client->NavigationAgent()->enabled());
    EXPECT_TRUE(Near(client->transform().position(),
                     FindDeep(restaurant->transform(), "Stand")->position(), 0.15f))
        << "hopped back and on the mesh again";
}

TEST_F(RestaurantTest, AClientTakenAwayWhileEatingFreesThePlaceAndTheTray) {
    // The handle is dropped, as the test ends the action by deactivating the client and not by
    // letting it run out.
    Start(*client, *action);
    // An active tray shows that the place is claimed and the tray put down, so there is something
    // to undo.
    ASSERT_TRUE(RunUntil([&] { return tray->gameObject().activeSelf(); }));
    client->gameObject().SetActive(false);  // released to its pool
    // No frame runs after the client is switched off, so the place and the tray must be given back
    // within that very call.
    EXPECT_FALSE(place->IsBusy);
    EXPECT_EQ(tray->parent(), table);
    EXPECT_FALSE(tray->gameObject().activeSelf());
}

// ---- timelines -----------------------------------------------------------------------------

TEST(CatalogueTimelineSpeed, FitsTheTimelineIntoTheServiceNeverSlowerWithSyncOnlyFaster) {
    struct Case {
        double duration;
        float service;
        bool syncOnlyFaster;
        double speed;
    };
    // The speed is the timeline's duration divided by the service time: 6 s in 3 s plays at 2, and
    // 2 s in 3 s at two thirds. With syncOnlyFaster the second is raised to 1. A service time of
    // zero or less gives 1, which also avoids the division.
    const Case cases[] = {
        {6, 3, false, 2},         {6, 3, true, 2},  {2, 3, true, 1},
        {2, 3, false, 2.0 / 3.0}, {2, 0, false, 1},  // no service time
        {2, -1, false, 1},                           // a spot without a section
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(
            ClientAgentPlayTimelineAction::TimelineSpeed(c.duration, c.service, c.syncOnlyFaster),
            c.speed)
            << c.duration << " s on " << c.service << " s, syncOnlyFaster " << c.syncOnlyFaster;
    }
}

TEST_F(CatalogueTest, ATimelinePlaysWithTheClientOnItsLocatorAtTheSpeedOfTheService) {
    // The spot sits under the Stands section: 2 s of service.
    struct Case {
        double duration;
        bool syncOnlyFaster;
        double speed;
    };
    // Against 2 s of service, 4 s plays at 2 and 1 s at 0.5, or at 1 when only speeding up is
    // allowed.
    for (const Case& c : {Case{4, false, 2}, Case{1, true, 1}, Case{1, false, 0.5}}) {
        platform::GameObject& ride =
            Build({{"position", {0, 0, -12}},
                   {"components",
                    {{{"type", "ProgressableObjective"}},
                     {{"type", "PlayableDirector"}, {"duration", c.duration}},
                     {{"type", "ClientAgentPlayTimelineAction"},
                      {"startLocator", "start"},
                      {"enableNavigationOnFinish", true},
                      {"progressableObjective", "ride"},
                      {"syncOnlyFaster", c.syncOnlyFaster}}}},
                   {"id", "ride"},
                   {"children", {{{"id", "start"}, {"name", "Start"}, {"position", {1, 0, 0}}}}}},
                  &Stands().transform());
        auto& director = *ride.GetComponent<platform::PlayableDirector>();
        platform::Transform& start = *FindDeep(ride.transform(), "Start");
        // Copied before the action starts, since the locator is moved further down and has to be
        // compared with where it was authored.
        const glm::vec3 authored = start.position();
        ClientAgent& client = AddClient({0, 0, -14});
        const auto handle = Start(client, *ride.GetComponent<ClientAgentPlayTimelineAction>());
        // The client is already on the locator when Start returns, so it is carried along by
        // whatever the timeline does to it.
        EXPECT_EQ(client.transform().parent(), &start);
        EXPECT_FALSE(client.NavigationAgent()->enabled());
        ASSERT_TRUE(RunUntil([&] { return director.IsPlaying(); }, 30));
        EXPECT_DOUBLE_EQ(director.speed(), c.speed) << c.duration << " s";
        EXPECT_TRUE(Near(client.transform().position(), authored, 0.01f));
        // Stands in for an animated track. Unless the locator moved, the later check that it is
        // put back would pass without proving anything.
        start.SetPosition(authored + glm::vec3(0, 3, 0));  // the timeline moves it
        ASSERT_TRUE(RunOut(handle));
        EXPECT_EQ(client.transform().parent(), nullptr);
        EXPECT_TRUE(client.NavigationAgent()->enabled());
        EXPECT_TRUE(Near(start.position(), authored)) << "the locator is put back";
        EXPECT_FALSE(director.IsPlaying());
        // Both the stop and the return to time 0 matter, as the same director plays again for the
        // next client.
        EXPECT_EQ(director.time(), 0.0);
    }
}

// ---- timeline signals and the cannon -------------------------------------------------------

TEST_F(CatalogueTest, TimelineSignalsActOnTheClientTheSpotServes) {
    // Created before anything plays, so that the warning about the unknown signal is captured.
    platform::LogCapture logs;
    // The times are spaced so that the frame steps below fall between them. "Jump" is a name the
    // tomato receiver does not know, and it is placed while the tomato is on to show that it
    // changes nothing but the log.
    json signals = {{{"time", 0.1}, {"receiver", "particles"}, {"signal", "PlayParticles"}},
                    {{"time", 0.2}, {"receiver", "tomato"}, {"signal", "SetTomatoEnabled"}},
                    {{"time", 0.3}, {"receiver", "behaviour"}, {"signal", "Play"}},
                    {{"time", 0.4}, {"receiver", "tomato"}, {"signal", "Jump"}},
                    {{"time", 0.5}, {"receiver", "tomato"}, {"signal", "SetTomatoDisabled"}},
                    {{"time", 0.9}, {"receiver", "loop"}, {"signal", "RewindClip"}}};
    platform::GameObject& show = Build(
        {{"id", "spot"},
         {"position", {0, 0, -12}},
         {"components",
          {{{"type", "ProgressableObjective"}},
           {{"type", "PlayableDirector"},
            {"duration", 1.0},
            {"signalReceivers", {"particles", "tomato", "behaviour", "loop"}},
            {"signals", signals}}}},
         {"children",
          {{{"id", "particles"},
            {"name", "Particles"},
            {"components",
             {{{"type", "ClientAgentParticlesSignalAction"},
               {"progressableObjective", "spot"},
               {"particleType", "Pay"}}}}},
           {{"id", "tomato"},
            {"name", "Tomato"},
            {"components",
             {{{"type", "SetClientFaceTomatoEnabledSignalAction"},
               {"progressableObjective", "spot"}}}}},
           {{"id", "behaviour"},
            {"name", "Behaviour"},
            {"components",
             {{{"type", "PlayBehaviourSignalAction"},
               {"progressableObjective", "spot"},
               {"behaviourAction", "scream"}}}}},
           {{"id", "scream"},
            {"name", "Scream"},
            {"components", {{{"type", "RecordingAction"}, {"name", "scream"}}}}},
           {{"id", "loop"},
            {"name", "Loop"},
            {"components",
             {{{"type", "TimelineClipLoopSignalAction"}, {"director", "spot"}, {"time", 0.6}}}}}}}},
        &Stands().transform());
    auto& spot = *show.GetComponent<ProgressableObjective>();
    auto& director = *show.GetComponent<platform::PlayableDirector>();
    // The receivers get the spot and not a client, so somebody must be served there before the
    // director starts.
    ClientAgent& client = ServedClient(spot);
    platform::GameObject& tomato = FindDeep(client.transform(), "FaceTomato")->gameObject();
    auto& pay = *FindDeep(client.transform(), "PayParticles")
                     ->gameObject()
                     .GetComponent<platform::ParticleSystem>();

    director.Play();
    world().Frames(4);  // 0.13 s
    EXPECT_TRUE(pay.IsPlaying());
    world().Frames(3);  // 0.23 s
    EXPECT_TRUE(tomato.activeSelf());
    world().Frames(3);  // 0.33 s
    // Stops the test here if nothing was recorded, because reading the front of an empty log is
    // undefined.
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), "scream start");
    world().Frames(6);  // 0.53 s
    EXPECT_FALSE(tomato.activeSelf());
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "'Jump'"));
    // That makes 28 frames in all. Without the signal at 0.9 the time would be about 0.93, so a
    // value below 0.7 shows that the clip jumped back.
    world().Frames(12);  // 0.93 s: back to 0.6
    EXPECT_LT(director.time(), 0.7);
    EXPECT_TRUE(director.IsPlaying());

    // Not serving: nothing reaches a client.
    ASSERT_TRUE(RunUntil([&] { return !spot.IsProgressing(); }));
    log_.clear();
    director.Stop();
    // Starts just before the tomato and behaviour signals: 0.15 s plus five frames reaches about
    // 0.32 s, which passes both 0.2 and 0.3. With nobody served, neither may have any effect.
    director.SetTime(0.15);
    director.Play();
    world().Frames(5);
    EXPECT_FALSE(tomato.activeSelf());
    EXPECT_TRUE(log_.empty());
}

TEST_F(CatalogueTest, TheCannonHoldsTheClientOnItsPivotUntilTheShotHasPlayed) {
    // The action is itself the receiver of the timeline's signal at 0.5 s. The binding is authored
    // with a track name only, and the action fills in the client when it starts.
    platform::GameObject& cannon = Build(
        {{"id", "cannon"},
         {"position", {0, 0, -12}},
         {"components",
          {{{"type", "UseCannonAction"},
            {"cannonAgentPivot", "pivot"},
            {"timelineDirector", "director"}}}},
         {"children",
          {{{"id", "pivot"}, {"name", "Pivot"}, {"position", {0, 2, 1}}, {"rotation", {0, 90, 0}}},
           {{"id", "director"},
            {"name", "Director"},
            {"components",
             {{{"type", "PlayableDirector"},
               {"duration", 1.0},
               {"signalReceivers", {"cannon"}},
               {"signals",
                {{{"time", 0.5}, {"receiver", "cannon"}, {"signal", "SetClientAgentPosition"}}}},
               {"bindings", {{{"track", "agent animation"}}}}}}}}}}});
    platform::Transform& pivot = *FindDeep(cannon.transform(), "Pivot");
    auto& director = Component<platform::PlayableDirector>(cannon, "Director");
    ClientAgent& client = AddClient({0, 0, -14});
    const auto handle = Start(client, *cannon.GetComponent<BehaviourAction>());
    EXPECT_EQ(client.transform().parent(), &pivot);
    EXPECT_FALSE(client.NavigationAgent()->enabled());
    EXPECT_EQ(director.GetBinding("agent animation"), &client.gameObject());
    // 17 frames are about 0.57 s, so the signal has fired but the timeline of 1 s is still
    // playing.
    world().Frames(17);  // past 0.5 s
    EXPECT_TRUE(Near(client.transform().position(), pivot.position()));
    EXPECT_TRUE(handle.IsRunning());
    ASSERT_TRUE(RunOut(handle));
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(client.transform().parent(), nullptr) << "off the pivot for the next client";
    // Leaving the pivot must not move the client: it stays where the shot ended, although it no
    // longer has a parent.
    EXPECT_TRUE(Near(client.transform().position(), pivot.position()));
}

// ---- the portal and the lift ---------------------------------------------------------------

TEST_F(CatalogueTest, ThePortalFallLoopsThroughTheServiceAndLeavesAtTheExitHeight) {
    ClientAgent& client = ServedClient(Spot(0));
    // Navigation is switched off by hand, so that the fall alone decides the client's height.
    client.NavigationAgent()->SetEnabled(false);
    const glm::vec3 portal = client.transform().position();
    platform::GameObject& fall =
        Build({{"position", Vec(portal)},
               {"components",
                {{{"type", "ClientAgentPortalLoopAction"},
                  {"fallDownLocator", "portal"},
                  {"endUseLocator", "exit"},
                  {"stopParticlesActions", {"stop"}},
                  {"distanceY", 2.0},
                  {"duration", 0.5}}}},
               {"children",
                {{{"id", "portal"}, {"name", "Portal"}},
                 {{"id", "exit"}, {"name", "Exit"}, {"position", {2, 0, 0}}},
                 {{"id", "stop"},
                  {"name", "Stop"},
                  {"components", {{{"type", "RecordingAction"}, {"name", "stop"}}}}}}}});
    const auto handle = Start(client, *fall.GetComponent<BehaviourAction>());
    // Both extremes start at 0 and are widened frame by frame. With a distance of 2 the client
    // must be seen well below and well above the portal, which a plain fall without the jump back
    // to the top would not give.
    float lowest = 0;
    float highest = 0;
    while (Spot(0).IsProgressing(client)) {
        world().Frame();
        lowest = std::min(lowest, client.transform().position().y);
        highest = std::max(highest, client.transform().position().y);
        // The loop may not end before the service does, even though one fall lasts just 0.5 s.
        ASSERT_TRUE(handle.IsRunning());
    }
    EXPECT_LT(lowest, -1.5f);
    EXPECT_GT(highest, 1.5f);
    EXPECT_TRUE(log_.empty());
    // The first log entry comes from the "stop" action, which marks the moment the client leaves
    // the loop. Nothing may have been logged before the service ended.
    ASSERT_TRUE(RunUntil([&] { return !log_.empty(); }, 60));
    const float height = client.transform().position().y;
    EXPECT_GT(height, 1.4f) << "left near the exit height";
    EXPECT_TRUE(handle.IsRunning());
    const int left = Frame();
    ASSERT_TRUE(RunOut(handle));
    // The action should last 0.35 s and one frame after that moment, give or take two frames. At
    // 30 frames a second this accepts 10 to 13 frames.
    EXPECT_NEAR((Frame() - left) / 30.0, 0.35 + 1.0 / 30.0, 2.0 / 30.0);
    // The action is already over, so these frames give the remaining movement time to reach the
    // exit.
    world().Frames(10);
    EXPECT_TRUE(Near(client.transform().position(), portal + glm::vec3(2, 0, 0)))
        << "the exit move finishes on its own, with no loop pulling back";
}

TEST_F(CatalogueTest, TheLiftRideHidesTheChairMidServiceAndLandsWhenTheServiceEnds) {
    ClientAgent& client = ServedClient(Spot(0));  // 2 s of service: 0.5 s up, 0.5 s down
    const glm::vec3 base = client.transform().position();
    // Linear easing keeps the chair's height in step with time, so the thresholds below are not
    // shifted by a curve. The lower locator has no offset, which puts the landing at `base`.
    platform::GameObject& lift = Build(
        {{"position", Vec(base)},
         {"components",
          {{{"type", "LiftFlyAction"},
            {"upLocator", "up"},
            {"downLocator", "down"},
            {"chair", "chair"},
            {"easingUp", "Linear"},
            {"easingDown", "Linear"},
            {"upParticles", "burst"},
            {"starsParticles", {"stars"}}}}},
         {"children",
          {{{"id", "up"}, {"name", "Up"}, {"position", {0, 5, 0}}},
           {{"id", "down"}, {"name", "Down"}},
           {{"id", "chair"}, {"name", "Chair"}},
           {{"id", "burst"},
            {"name", "Burst"},
            {"components",
             {{{"type", "ParticleSystem"},
               {"playOnAwake", false},
               {"loop", false},
               {"duration", 0.2}}}}},
           {{"id", "stars"}, {"name", "Stars"}, {"components", {{{"type", "ParticleSystem"}}}}}}}});
    platform::Transform& chair = *FindDeep(lift.transform(), "Chair");
    platform::GameObject& stars = FindDeep(lift.transform(), "Stars")->gameObject();
    auto& burst = Component<platform::ParticleSystem>(lift, "Burst");
    const auto handle = Start(client, *lift.GetComponent<BehaviourAction>());
    EXPECT_EQ(client.transform().parent(), &chair);
    EXPECT_FALSE(client.NavigationAgent()->enabled());

    // The chair is hidden by being moved far below the world, not by being deactivated, so its
    // height tells whether it is away. The client is its child and goes with it.
    ASSERT_TRUE(RunUntil([&] { return chair.position().y < -1000; }, 30));
    EXPECT_GE(Spot(0).ProgressValue(), 0.45f) << "after most of the rise";
    EXPECT_FALSE(stars.activeSelf());
    EXPECT_TRUE(burst.IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return chair.position().y > -1000; }, 60));
    // Dividing by the maximum gives the share of the service that has passed; the chair must stay
    // away until more than 0.6 of it is over.
    EXPECT_GT(Spot(0).ProgressValue() / Spot(0).ProgressMaxValue(), 0.6f);
    // The stars were switched off for the time away, so their return marks the landing.
    ASSERT_TRUE(RunUntil([&] { return stars.activeSelf(); }, 30));
    EXPECT_NEAR(chair.position().y, base.y, 1e-3f) << "sunk to the lower locator";
    EXPECT_EQ(client.transform().parent(), &chair) << "still seated until the service ends";
    ASSERT_TRUE(RunOut(handle));
    EXPECT_FALSE(Spot(0).IsProgressing(client));
    EXPECT_EQ(client.transform().parent(), nullptr);
    EXPECT_TRUE(client.NavigationAgent()->enabled());
}

// ---- sitting, walking and waiting ----------------------------------------------------------

TEST_F(CatalogueTest, AMassageBedTakesTheClientOffTheMeshAndBack) {
    ClientAgent& client = AddClient({0, 0, -5});
    // The bed holds two actions: the root's lays the client down and the one on "GetUp" brings it
    // back to the "off" locator. They run in that order on the same client.
    platform::GameObject& bed = Build(
        {{"position", {1, 0, -5}},
         {"components", {{{"type", "UseMassageBedAction"}, {"useLocator", "lie"}}}},
         {"children",
          {{{"id", "lie"}, {"name", "Lie"}, {"position", {0, 0.6, 0}}, {"rotation", {0, 90, 0}}},
           {{"id", "off"}, {"name", "Off"}, {"position", {0, 0, -1}}},
           {{"name", "GetUp"},
            {"components", {{{"type", "StopUseMassageBedAction"}, {"stopUseLocator", "off"}}}}}}}});
    ASSERT_TRUE(RunOut(Start(client, *bed.GetComponent<BehaviourAction>()), 30));
    EXPECT_FALSE(client.NavigationAgent()->enabled());
    // The bed at (1, 0, -5) plus the locator's 0.6 of height. The locator is also turned by 90
    // degrees about the vertical axis, so the client must face along +x.
    EXPECT_TRUE(Near(client.transform().position(), {1, 0.6f, -5}));
    EXPECT_TRUE(Near(client.transform().forward(), {1, 0, 0}));
    ASSERT_TRUE(RunOut(Start(client, Component<BehaviourAction>(bed, "GetUp")), 30));
    EXPECT_TRUE(client.NavigationAgent()->enabled());
    // Back on the mesh, whose surface lies a little above the ground.
    EXPECT_TRUE(Near(client.transform().position(), {1, 0, -6}, 0.15f));
}

TEST_F(CatalogueTest, AnAnimatorStateIsWaitedForUnlessItIsMissing) {
    ClientAgent& client = AddClient({0, 0, -5});
    AddState(client, "Wave", 0.5f);
    struct Case {
        std::string state;
        bool wait;
        int minFrames;
        int maxFrames;
    };
    // Wave lasts 0.5 s, which is 15 frames, and four more are allowed for starting and ending it.
    // Not waiting takes exactly one frame, and so does a missing state, even when told to wait.
    for (const Case& c :
         {Case{"Wave", true, 15, 19}, Case{"Wave", false, 1, 1}, Case{"Missing", true, 1, 1}}) {
        platform::GameObject& object = Build({{"components",
                                               {{{"type", "PlayClientAgentAnimatorStateAction"},
                                                 {"animatorStateName", c.state},
                                                 {"waitForFinish", c.wait}}}}});
        const int begun = Frame();
        ASSERT_TRUE(RunOut(Start(client, *object.GetComponent<BehaviourAction>()), 60));
        EXPECT_GE(Frame() - begun, c.minFrames) << c.state << " wait " << c.wait;
        EXPECT_LE(Frame() - begun, c.maxFrames) << c.state << " wait " << c.wait;
        // The case that does not wait leaves Wave still playing, and 20 frames outlast its 15, so
        // the next case starts from Idle.
        world().Frames(20);  // back to Idle
    }
}

}  // namespace
}  // namespace agentstest
