/*
 * Builds a throwaway content folder of balance records and JSON templates, loads the records into
 * a shared data library and runs a test engine on that folder. Setup goes from files to library to
 * event recorder to engine, and each restart replaces only the engine, carrying the save across as
 * JSON text. Tests add the optional controllers they need, load the level, then reach its sections
 * through the registry, where a failed lookup throws instead of giving a null reference. The
 * shared library pointer and the event listeners are global, so the fixture sets them up and
 * clears them around every test.
 */
#include "sections/SectionsTestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "agents/AgentComponents.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "data/LevelDataCollection.h"
#include "data/RemoteConfigController.h"
#include "economy/LevelController.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableObjective.h"
#include "sections/IProgressableSection.h"
#include "sections/SectionComponents.h"

namespace sectionstest {

using Brimvale::EventsController;
using nlohmann::json;

namespace {

// Records refer to each other by name: the level's "data" fields and "levelsData" must match the
// names here. Where prices are listed there is one fewer than maxStands (5 stands with 4 prices, 3
// with 2), since the first stand has no price. The records differ on purpose: Bricks shows two
// templates at level 1 and names ModelNowhere, which the constructor does not write, at level 5.
// Entrance repeats one model at levels 2 and 6, Lifts at 3 and 4, and Bare has no upgrade data at
// all.
constexpr const char* kSections = R"({
  "SectionData": [
    {"name": "Bricks", "Guid": "sec-bricks", "type": "Bricks", "buyPrice": 50,
     "notBoughtTemplates": ["PlotBricks"],
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 10, "baseProfitUpgradeCost": 100,
        "profitUpgradeBonus": 2, "profitUpgradeCostMultiplier": 1.5,
        "bonusDatas": [
          {"level": 1, "profitsMultiplier": 1, "sceneTemplates": ["ModelBricks1", "ModelBricks1Second"]},
          {"level": 3, "profitsMultiplier": 2, "sceneTemplates": ["ModelBricks3"]},
          {"level": 5, "profitsMultiplier": 3, "sceneTemplates": ["ModelNowhere"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 5, "standsPrices": [100, 200, 300, 400]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 10,
        "processingLevelBonusMultiplier": 0.25, "baseProcessingUpgradeCost": 20,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 3}]},
    {"name": "Rakes", "Guid": "sec-rakes", "type": "Rakes", "buyPrice": 500,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 40, "baseProfitUpgradeCost": 400,
        "profitUpgradeCostMultiplier": 1.5,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["ModelRakes1"]}]},
       {"kind": "UpgradeStandsData"},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 20}]},
    {"name": "Entrance", "Guid": "sec-entrance", "type": "ParkEntrance", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 1, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["ModelEntrance1"]},
                       {"level": 2, "profitsMultiplier": 2, "sceneTemplates": ["ModelEntrance2"]},
                       {"level": 6, "sceneTemplates": ["ModelEntrance2"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 5, "standsPrices": [30, 60, 90, 120]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 4,
        "processingLevelBonusMultiplier": 0.25, "baseProcessingUpgradeCost": 15,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 10}]},
    {"name": "Lifts", "Guid": "sec-lifts", "type": "Lifts", "buyPrice": 700,
     "upgradeDatas": [
       {"kind": "UpgradeStandsData", "maxStands": 3, "standsPrices": [300, 600]},
       {"kind": "UpgradeLiftsProcessingData", "baseProcessingTime": 6,
        "baseProcessingUpgradeCost": 40, "processingUpgradeCostMultiplier": 2,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["ModelLifts1"]},
                       {"level": 3, "sceneTemplates": ["ModelLifts3"]},
                       {"level": 4, "sceneTemplates": ["ModelLifts3"]}]},
       {"kind": "UpgradeLiftsQueueData"}]},
    {"name": "Bare", "Guid": "sec-bare", "type": "Slalom"}
  ],
  "LevelData": [
    {"name": "Level_1", "Guid": "lvl-1", "profitBonusMultiplier": 3},
    {"name": "Level_2", "Guid": "lvl-2", "profitBonusMultiplier": 2}
  ],
  "LevelDataCollection": [{"name": "Resorts", "levelsData": ["Level_1", "Level_2"]}],
  "GlobalSettingsData": [
    {"name": "Global", "guardianOfHellBonusMultiplier": 4, "earningsPerSecondMultiplier": 0.5}
  ]
})";

// The level: scenery that follows the bricks first (so it registers before the registry), then
// the registry and the sections.
constexpr const char* kLevel = R"({
  "name": "TestLevel",
  "children": [
    {"name": "Fence", "components": [
       {"type": "EnableDisableWithSection", "sectionType": "Bricks",
        "enableType": "EnableWhenNotBought"},
       {"type": "EnableDisableActivator", "objectsToDisable": ["openPath"],
        "objectsToEnable": ["openPath"]}],
     "children": [{"id": "openPath", "name": "OpenPath", "components": [{"type": "TestRenderer"}]}]},
    {"name": "Sign", "components": [
       {"type": "EnableDisableWithSection", "sectionType": "Bricks"}]},
    {"name": "Controller", "components": [{"type": "SectionsController"}]},
    {"name": "Bricks", "position": [10, 0, 0],
     "components": [{"type": "SectionUniversal", "data": "Bricks"}]},
    {"name": "Rakes", "components": [{"type": "SectionUniversal", "data": "Rakes"}]},
    {"name": "Lifts", "components": [{"type": "SectionLifts", "data": "Lifts"}]},
    {"name": "Bare", "components": [{"type": "SectionUniversal", "data": "Bare"}]},
    {"name": "Entrance", "components": [{"type": "SectionParkEntrance", "data": "Entrance"}]}
  ]
})";

// Five stands, each drawn by a child mesh, and a hidden detail: renderers on inactive children
// must be switched off with the rest when the model retires.
json Model(bool withActions, bool withBelt) {
    // The plain model carries seven renderers: one on the root, one per stand mesh and one on the
    // hidden child. The actions add two flags, making nine, while the belt adds none.
    json stands = json::array();
    for (int i = 0; i < 5; ++i) {
        // In nlohmann's brace syntax a list of pairs that start with a string becomes an object,
        // and one more pair of braces around it makes an array holding that object. Dropping a
        // level here would turn the component list into a single object.
        json stand = {
            {"name", "Stand" + std::to_string(i)},
            {"components", {{{"type", "ProgressableObjective"}}}},
            {"children", {{{"name", "Mesh"}, {"components", {{{"type", "TestRenderer"}}}}}}}};
        // Only the first and the last of the five stands get an action, so a test can tell the
        // stand present from the beginning from the one that comes with the final stand upgrade.
        if (withActions && (i == 0 || i == 4)) {
            // The id is what ties the two halves together: the component names it in toggleObjects
            // and the child below carries it, so both must use the same string.
            const std::string flag = "flag" + std::to_string(i);
            stand["components"].push_back(
                {{"type", "InvokeExtraActionsWhenSectionUpgraded"}, {"toggleObjects", {flag}}});
            // The flag sits beside the mesh inside the same stand, so it is part of that stand's
            // subtree when renderers are collected.
            stand["children"].push_back(
                {{"id", flag}, {"name", "Flag"}, {"components", {{{"type", "TestRenderer"}}}}});
        }
        stands.push_back(stand);
    }
    stands.push_back(
        {{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "TestRenderer"}}}}});
    if (withBelt) {
        // The belt finds its two locators by id among its own children, so "board" and "top" must
        // stay equal in both places.
        stands.push_back(
            {{"name", "Belt"},
             {"components",
              {{{"type", "BeltLift"}, {"useLocator", "board"}, {"endLocator", "top"}}}},
             {"children",
              {{{"id", "board"}, {"name", "Board"}}, {{"id", "top"}, {"name", "Top"}}}}});
    }
    // The file's own name differs from the template name on purpose.
    return {{"name", "Model"}, {"components", {{{"type", "TestRenderer"}}}}, {"children", stands}};
}

// Creates missing parent folders first, because an output stream does not make them. An existing
// file is replaced, not appended to.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read right after the call.
    std::ofstream(path) << text;
}

}  // namespace

// Subscribes one instantiation of On per event, because the payload holds just the section and the
// event has to come from the template argument. The recorder's own address is registered, so it
// must stay in place while it listens. An event added to the enum is recorded only once it is
// registered here too.
void EventRecorder::Listen() {
    using enum SectionsControllerEvent;
    EventsController::RegisterListener(CurrentSelectedSectionChanged, this,
                                       &EventRecorder::On<CurrentSelectedSectionChanged>);
    EventsController::RegisterListener(SectionBought, this, &EventRecorder::On<SectionBought>);
    EventsController::RegisterListener(SectionUpgraded, this, &EventRecorder::On<SectionUpgraded>);
    EventsController::RegisterListener(SectionsLoaded, this, &EventRecorder::On<SectionsLoaded>);
    EventsController::RegisterListener(SectionStandsUpgraded, this,
                                       &EventRecorder::On<SectionStandsUpgraded>);
    EventsController::RegisterListener(SectionProfitUpgraded, this,
                                       &EventRecorder::On<SectionProfitUpgraded>);
    EventsController::RegisterListener(SectionProcessingUpgraded, this,
                                       &EventRecorder::On<SectionProcessingUpgraded>);
    EventsController::RegisterListener(LiftsQueueLevelUpgraded, this,
                                       &EventRecorder::On<LiftsQueueLevelUpgraded>);
}

// The order matters: the files must exist before the content library and the data library read
// them, and the library must be shared before an engine runs components that look records up.
SectionsTest::SectionsTest() {
    EventsController::Reset();
    const auto root = content_.Path();
    Write(root / "data" / "sections.json", kSections);
    Write(root / "templates" / "TestLevel.json", kLevel);
    // Both level 1 models of Bricks carry the flag actions, so the two are shown together with the
    // same structure.
    for (const char* name : {"ModelBricks1", "ModelBricks1Second"}) {
        Write(root / "templates" / (std::string(name) + ".json"), Model(true, false).dump());
    }
    // These have stands but neither flags nor a belt; Bricks therefore loses its flag actions when
    // it moves from level 1 to level 3.
    for (const char* name : {"ModelBricks3", "ModelRakes1", "ModelEntrance1", "ModelEntrance2"}) {
        Write(root / "templates" / (std::string(name) + ".json"), Model(false, false).dump());
    }
    // The lift models are the ones with a belt.
    for (const char* name : {"ModelLifts1", "ModelLifts3"}) {
        Write(root / "templates" / (std::string(name) + ".json"), Model(false, true).dump());
    }
    Write(root / "templates" / "PlotBricks.json",
          R"({"name": "Plot", "components": [{"type": "TestRenderer"}]})");

    dataContent_ = std::make_unique<platform::ContentLibrary>(root);
    library_ = Brimvale::Data::DataLibrary::Load(*dataContent_);
    // Only a raw pointer is handed over; library_ stays the owner, which is why the destructor has
    // to clear it.
    Brimvale::Data::DataLibrary::SetShared(library_.get());
    // Listening comes before the first engine is made, and Restart does not subscribe again, so
    // one recorder follows the test through all its engines.
    events_.Listen();
    Restart();
}

// The engine is dropped by hand because members are destroyed only after this body has run;
// otherwise its components would be torn down with the shared library already cleared. The
// listeners are reset while events_, whose address they hold, still exists.
SectionsTest::~SectionsTest() {
    world_.reset();
    Brimvale::Data::DataLibrary::SetShared(nullptr);
    EventsController::Reset();
}

// On the first call, from the constructor, there is no world and the saving step is skipped. Later
// calls drop every object of the old engine, so a test must load the level and add its controllers
// and bonuses again; the files and the data library stay.
void SectionsTest::Restart() {
    if (world_) {
        // The save has to be read out before the old world goes, since the controller is one of
        // its objects.
        if (auto* save = Brimvale::Controllers::Project::SaveController::Instance();
            save != nullptr && save->CurrentData()) {
            std::string error;
            // Going through text gives the new engine just what the document can serialise, with
            // nothing shared with the old one.
            carried_ = Brimvale::Controllers::Project::FileDataObject::FromJsonText(
                save->CurrentData()->ToJsonText(), &error);
        }
        // The old engine is destroyed before the next is built, so two never exist at once behind
        // the static Instance() lookups.
        world_.reset();
    }
    world_ = std::make_unique<testsupport::TestEngine>(content_.Path());
    // Component types are registered with each new engine's own registry, before any template that
    // names them is instantiated.
    Brimvale::RegisterSectionComponents(world_->registry());
    Brimvale::RegisterAgentComponents(world_->registry());
    world_->registry().Register<TestRenderer>("TestRenderer");
    if (carried_) {
        AddSave(std::move(*carried_));
        // Moving from the document leaves the optional engaged, so it is cleared here; otherwise a
        // later restart without a save would bring back a moved-from document.
        carried_.reset();
    }
}

Brimvale::Controllers::Project::SaveController& SectionsTest::AddSave(
    Brimvale::Controllers::Project::FileDataObject document) {
    platform::GameObject& object = world_->Create("save");
    // The object is inactive while its component is set up, so activation finds the document
    // already in place. The component itself stays disabled when the object is switched on.
    object.SetActive(false);
    auto& save = object.AddComponent<Brimvale::Controllers::Project::SaveController>();
    save.SetEnabled(false);
    save.SetCurrentData(std::move(document));
    object.SetActive(true);
    return save;
}

void SectionsTest::AddResorts(int currentIndex) {
    const auto* resorts = library_->Find<Brimvale::Data::LevelDataCollection>("Resorts");
    // Start, loading and set-up scenes, then one level scene per resort.
    engine().scenes().SetBuildList({"Start", "Loading", "Setup", "Level_1", "Level_2"});
    // Zero or less writes nothing, leaving the level controller to its default. A higher index
    // goes into the save before that controller is created, and a save the test has already added
    // is reused so its other data survives.
    if (currentIndex > 0) {
        auto* save = Brimvale::Controllers::Project::SaveController::Instance();
        if (save == nullptr) {
            save = &AddSave();
        }
        save->SetData("levelController",
                      nlohmann::ordered_json{{"CurrentLevelDataIndex", currentIndex}});
    }
    platform::GameObject& remoteObject = world_->Create("remote");
    remoteObject.SetActive(false);
    // The remote config and the level controller get the same collection, and the config is
    // activated first so it is there when the levels start.
    remoteObject.AddComponent<Brimvale::Controllers::RemoteConfigController>()
        .SetLevelDataCollection(resorts);
    remoteObject.SetActive(true);
    platform::GameObject& levelObject = world_->Create("levels");
    levelObject.SetActive(false);
    levelObject.AddComponent<Brimvale::Controllers::Gameplay::LevelController>()
        .SetLevelDataCollection(resorts);
    levelObject.SetActive(true);
    world_->Frame();  // the level controller picks its resort in its start step
}

// Starts with empty maps, so every bonus reads 0 and no section has a manager until the test fills
// them. It belongs to the current engine, so it must be added again after a restart.
TestEpicUpgrades& SectionsTest::AddEpicUpgrades() {
    return world_->Create("epic").AddComponent<TestEpicUpgrades>();
}

// A bonus is keyed by section and booster type together; a pair the test has not set reads 0.
TestBoosters& SectionsTest::AddBoosters() {
    return world_->Create("boosters").AddComponent<TestBoosters>();
}

void SectionsTest::AddGlobalSettings() {
    platform::GameObject& object = world_->Create("settings");
    // Inactive until the record is set, for the same reason as the save controller.
    object.SetActive(false);
    object.AddComponent<Brimvale::Controllers::GlobalSettingsController>().SetData(
        library_->Find<Brimvale::Data::GlobalSettingsData>("Global"));
    object.SetActive(true);
}

// Takes the name without its extension. Using a name the constructor wrote replaces that template
// for this test only, since each test has its own folder.
void SectionsTest::WriteTemplate(const std::string& name, const std::string& text) {
    Write(content_.Path() / "templates" / (name + ".json"), text);
}

Brimvale::Controllers::Gameplay::SectionsController& SectionsTest::LoadLevel(
    const std::string& level) {
    if (engine().Instantiate(level) == nullptr) {
        // This records a failure and carries on, because a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "the test level could not be instantiated";
    }
    // Raised after the level is instantiated, so its sections are there to hear it.
    EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
    return Registry();
}

Brimvale::Controllers::Gameplay::SectionsController& SectionsTest::Registry() {
    auto* registry = Brimvale::Controllers::Gameplay::SectionsController::Instance();
    // The exception fails the running test with a message, where dereferencing null would take
    // down the whole test program.
    if (registry == nullptr) {
        throw std::runtime_error("no sections controller");
    }
    return *registry;
}

namespace {
// K has to be the component class the level template gives that section, for example SectionLifts
// for Lifts.
template <class K>
K& Section(Brimvale::Controllers::Gameplay::SectionsController& registry, SectionType type) {
    K* section = registry.GetSectionByType<K>(type);
    if (section == nullptr) {
        throw std::runtime_error("no such section in the test level");
    }
    return *section;
}
}  // namespace

Brimvale::Components::SectionUniversal& SectionsTest::Bricks() {
    return Section<Brimvale::Components::SectionUniversal>(Registry(), SectionType::Bricks);
}
Brimvale::Components::SectionUniversal& SectionsTest::Rakes() {
    return Section<Brimvale::Components::SectionUniversal>(Registry(), SectionType::Rakes);
}
// Looked up as Slalom because that is the type the Bare record carries; the name Bare appears only
// in the data.
Brimvale::Components::SectionUniversal& SectionsTest::Bare() {
    return Section<Brimvale::Components::SectionUniversal>(Registry(), SectionType::Slalom);
}
Brimvale::Components::SectionParkEntrance& SectionsTest::Entrance() {
    return Section<Brimvale::Components::SectionParkEntrance>(Registry(),
                                                              SectionType::ParkEntrance);
}
Brimvale::Components::SectionLifts& SectionsTest::Lifts() {
    return Section<Brimvale::Components::SectionLifts>(Registry(), SectionType::Lifts);
}

// Gives one flag per stand in the section's own order. A section that does not implement the
// progressable interface yields an empty list, so compare against the full expected list.
std::vector<bool> SectionsTest::ActiveStands(const SectionBase& section) {
    std::vector<bool> active;
    const auto* progressable =
        dynamic_cast<const Brimvale::Components::IProgressableSection*>(&section);
    if (progressable == nullptr) {
        return active;
    }
    for (const auto* spot : progressable->ProgressableObjectives()) {
        active.push_back(spot->ObjectiveObject().activeSelf());
    }
    return active;
}

// Inactive children are searched as well. The empty check is needed because all_of is true for an
// empty range, which would let an object without renderers pass. A mix of on and off gives false
// for either argument, so a false result for "enabled" does not mean that all are off.
bool SectionsTest::AllRenderersEnabled(const platform::GameObject& object, bool enabled) {
    const auto renderers = object.GetComponentsInChildren<platform::Renderer>(true);
    return !renderers.empty() &&
           std::all_of(renderers.begin(), renderers.end(),
                       [enabled](const platform::Renderer* r) { return r->enabled() == enabled; });
}

}  // namespace sectionstest
