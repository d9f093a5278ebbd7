/*
 * Checks scenery that switches on or off with the purchase of a section, and stand decorations
 * that react to upgrades. The tests load a level, find objects by name with Root and Child, drive
 * the registry and then read activeSelf. References belong to the loaded scene, so after Restart
 * the level is loaded and the objects are looked up anew.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "sections/SectionsTestWorld.h"

namespace sectionstest {
namespace {

using Brimvale::Controllers::Gameplay::SectionsController;

// Walks the slash-separated path one child at a time: "Stand0/Flag" is cut into 0 to 6 and 7 to
// 11. A part that is not found throws, so the test fails with the path in the message instead of
// following a null pointer.
platform::GameObject& Child(platform::GameObject& parent, std::string_view path) {
    platform::Transform* at = &parent.transform();
    size_t start = 0;
    // The bound is inclusive, so an empty path still makes one Find. After the last part end
    // equals path.size() and start goes one past it, which ends the loop.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        if (at == nullptr) {
            throw std::runtime_error("no object " + std::string(path));
        }
        start = end + 1;
    }
    return at->gameObject();
}

platform::GameObject& Root(platform::Engine& engine, std::string_view name) {
    for (const auto& root : engine.scenes().GetActiveScene()->rootObjects()) {
        if (root->name() == name) {
            return *root;
        }
    }
    throw std::runtime_error("no root object " + std::string(name));
}

TEST_F(SectionsTest, SceneryFollowsWhetherTheSectionIsBought) {
    SectionsController& registry = LoadLevel();
    platform::GameObject& level = Root(engine(), "TestLevel");
    platform::GameObject& fence = Child(level, "Fence");
    platform::GameObject& sign = Child(level, "Sign");
    // The open path left the fence when it woke, so that it no longer follows the fence.
    platform::GameObject& path = Root(engine(), "OpenPath");

    // The fence and the sign woke before the registry: they follow its SectionsLoaded.
    EXPECT_TRUE(fence.activeSelf());
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_FALSE(path.activeSelf());

    registry.BuySection(&Bricks());
    EXPECT_FALSE(fence.activeSelf());
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(path.activeSelf());

    // Another purchase leaves them as they are.
    registry.BuySection(&Rakes());
    EXPECT_FALSE(fence.activeSelf());
    EXPECT_TRUE(sign.activeSelf());
}

TEST_F(SectionsTest, SceneryOfABoughtSectionStartsOpenAfterARestart) {
    AddSave();
    LoadLevel().BuySection(&Bricks());
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::Project::SaveControllerEvent::PrepareSaveData);
    // Bricks is not bought again after the restart, so its scenery can open only through the
    // record that PrepareSaveData wrote.
    Restart();
    LoadLevel();
    platform::GameObject& level = Root(engine(), "TestLevel");
    EXPECT_FALSE(Child(level, "Fence").activeSelf());
    EXPECT_TRUE(Child(level, "Sign").activeSelf());
    EXPECT_TRUE(Root(engine(), "OpenPath").activeSelf());
}

TEST_F(SectionsTest, SceneryThatWokeBeforeTheRegistryFollowsItsLoadWithoutAnyPurchase) {
    // No section is bought on start here, so no purchase follows the load.
    WriteTemplate("QuietLevel", R"({"name": "QuietLevel", "children": [
        {"name": "Fence", "components": [{"type": "EnableDisableWithSection",
            "sectionType": "Bricks", "enableType": "EnableWhenNotBought"}]},
        {"name": "Controller", "components": [{"type": "SectionsController"}]},
        {"name": "Bricks", "components": [{"type": "SectionUniversal", "data": "Bricks"}]}]})");
    AddSave().SetData("sec-bricks", nlohmann::ordered_json{{"IsBought", true}});
    // Drops what was recorded so far, so that the next Take shows just the events of this load.
    events_.Take();
    LoadLevel("QuietLevel");
    EXPECT_EQ(events_.Take(), (std::vector<std::pair<SectionsControllerEvent, SectionBase*>>{
                                  {SectionsControllerEvent::SectionsLoaded, nullptr}}));
    EXPECT_FALSE(Child(Root(engine(), "QuietLevel"), "Fence").activeSelf());
}

TEST_F(SectionsTest, UpgradeReactionsRunForTheirOwnSectionOnActiveStandsOnly) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    registry.BuySection(&bricks);
    platform::GameObject& model = *bricks.CurrentLevelObject();
    platform::GameObject& flag0 = Child(model, "Stand0/Flag");
    platform::GameObject& flag4 = Child(model, "Stand4/Flag");
    world().Frame();  // start step of the reactions: only the active stand runs
    EXPECT_FALSE(flag0.activeSelf());
    // Stand4 is inactive at stands level 1, so its reaction does not start and its flag keeps its
    // state through the whole test.
    EXPECT_TRUE(flag4.activeSelf());

    registry.UpgradeStandsLevel(&bricks);
    EXPECT_TRUE(flag0.activeSelf());
    EXPECT_TRUE(flag4.activeSelf());

    registry.UpgradeProfitsLevel(&Entrance());  // another section's upgrade
    registry.UpgradeProcessingLevel(&Lifts());
    EXPECT_TRUE(flag0.activeSelf());

    // The stands upgrade switched the flag on; a processing upgrade of the same section switches
    // it off again.
    registry.UpgradeProcessingLevel(&bricks);
    EXPECT_FALSE(flag0.activeSelf());
    EXPECT_TRUE(flag4.activeSelf());
}

}  // namespace
}  // namespace sectionstest
