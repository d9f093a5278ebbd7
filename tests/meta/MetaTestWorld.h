/*
 * Supplies the tests with throwaway content and a small running game. DataFiles writes JSON into a
 * temporary content root and loads it, or returns the load error as text; MetaWorld then runs the
 * controllers over such a library, which the test must keep alive for as long as the world.
 * Construction only wires things up, and Start must follow before saved state and boosters can be
 * relied on. The kMetaData set includes a second StaffTraining record, an upgrade without a level
 * limit, one with predefined prices and a booster with no levels.
 */
#pragma once
// The meta controllers on a bare engine, with the wallet and a save store on a data directory,
// over a data library read from JSON written by the test.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneEvent.h"
#include "data/DataLibrary.h"
#include "economy/GameController.h"
#include "meta/BoostersController.h"
#include "meta/EpicUpgradesController.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace metatest {

// A content root holding only the data files a test writes.
class DataFiles {
public:
    DataFiles() { std::filesystem::create_directories(dir_.Path() / "data"); }

    DataFiles& Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // chained Load() reads it. Writing the same name again replaces the file.
        std::ofstream(dir_.Path() / "data" / name) << text;
        return *this;
    }
    std::unique_ptr<Brimvale::Data::DataLibrary> Load() {
        // This content library is gone when the call returns, while the tests go on using the
        // result, so the loaded data must not refer back to it.
        platform::ContentLibrary content(dir_.Path());
        return Brimvale::Data::DataLibrary::Load(content);
    }
    // Only a ContentError is turned into text. Any other exception passes through and fails the
    // test that called.
    std::string LoadError() {
        try {
            Load();
        } catch (const platform::ContentError& error) {
            return error.what();
        }
        return "(loaded without an error)";
    }

private:
    // Removing the directory is left to this member, so the files stay available for as long as
    // the DataFiles object lives.
    testsupport::TempDir dir_;
};

// One run of the game's meta layer: created, configured by record name as a scene would, and
// started like the set-up scene and a level scene start it.
class MetaWorld {
public:
    // The library is borrowed, not copied. Building a second world on the same dataDir after the
    // first has ended gives it the same settings store.
    MetaWorld(const Brimvale::Data::DataLibrary& library, const std::filesystem::path& dataDir)
        : store_(dataDir / "settings.db") {
        // The build settings come from the shipped content even though the records come from the
        // test.
        platform::ContentLibrary content(BRIMVALE_CONTENT_DIR);
        build_ = platform::BuildSettings::Load(content);
        // Remembered so that the destructor can put it back; the shared library is global and
        // would otherwise still point at this test's data.
        previousLibrary_ = Brimvale::Data::DataLibrary::Shared();
        Brimvale::Data::DataLibrary::SetShared(&library);
        // The services are filled in before any component is created, so the controllers find the
        // store, build and data path from the start.
        engine_.engine().services().settings = &store_;
        engine_.engine().services().build = &build_;
        engine_.engine().services().persistentDataPath = dataDir.string();

        platform::GameObject& object = engine_.Create("controllers");
        // Held inactive while the components are added and configured, so none of them is
        // activated without its collection.
        object.SetActive(false);
        save = &object.AddComponent<Brimvale::Controllers::Project::SaveController>();
        wallet = &object.AddComponent<Brimvale::Controllers::Gameplay::GameController>();
        epic = &object.AddComponent<Brimvale::Controllers::Gameplay::EpicUpgradesController>();
        boosters = &object.AddComponent<Brimvale::Controllers::Gameplay::BoostersController>();
        // The library passed in must hold collections under these two names, as kMetaData does.
        Configure(*epic, {{"epicUpgradeDataCollection", "EpicUpgrades"}});
        Configure(*boosters, {{"boosterDataCollection", "Boosters"}});
        object.SetActive(true);
    }
    // The body runs before the members are destroyed, so the engine's components are torn down
    // with the previous library already shared again. Nested worlds have to end in reverse order
    // for the right library to return.
    ~MetaWorld() { Brimvale::Data::DataLibrary::SetShared(previousLibrary_); }
    // A copy would restore the shared library a second time, and its engine's services would point
    // into the other world's store and build settings.
    MetaWorld(const MetaWorld&) = delete;
    MetaWorld& operator=(const MetaWorld&) = delete;

    // The first frame reads the save and builds the boosters; then the resort has loaded.
    void Start() {
        // The order matters: the save is read before writing is allowed, and listeners hear of the
        // finished load only after that.
        engine_.Frame();
        save->SetCanSave(true);
        Brimvale::EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
    }
    testsupport::TestEngine& engine() { return engine_; }

    // These point to components owned by the engine's object, and are valid until the world is
    // destroyed.
    Brimvale::Controllers::Project::SaveController* save = nullptr;
    Brimvale::Controllers::Gameplay::GameController* wallet = nullptr;
    Brimvale::Controllers::Gameplay::EpicUpgradesController* epic = nullptr;
    Brimvale::Controllers::Gameplay::BoostersController* boosters = nullptr;

private:
    static void Configure(platform::Component& component, const nlohmann::json& fields) {
        platform::FieldReader reader(fields, "test");
        component.Configure(reader);
        // Makes a field that the component never read an error, so a misspelt name in the set-up
        // cannot go unnoticed.
        reader.FailOnUnreadFields();
    }

    // The engine goes first on the way out: its components may still reach the store.
    platform::SettingsStore store_;
    // The engine's services hold a pointer to this as well, so it too must stay declared above
    // engine_.
    platform::BuildSettings build_;
    testsupport::TestEngine engine_;
    const Brimvale::Data::DataLibrary* previousLibrary_ = nullptr;
};

// A small data set with the cases the rules care about.
constexpr const char* kMetaData = R"({
  "BonusFloatVariableData": [
    {"name": "Tenth", "value": 0.1, "displayType": "Percentage"},
    {"name": "Twentieth", "value": 0.05, "displayType": "Percentage"}
  ],
  "EpicUpgradeData": [
    {"name": "Training", "Guid": "e-training", "epicUpgradeType": "StaffTraining",
     "basePrice": 10, "upgradePrice": 5, "maxLevel": 3, "bonusValue": "Twentieth"},
    {"name": "TrainingAgain", "Guid": "e-training-again", "epicUpgradeType": "StaffTraining",
     "basePrice": 99, "maxLevel": 3, "bonusValue": "Tenth"},
    {"name": "Chaos", "Guid": "e-chaos", "epicUpgradeType": "Chaos", "basePrice": 1,
     "upgradePrice": 1, "maxLevel": -1, "bonusValue": "Tenth"},
    {"name": "Lights", "Guid": "e-lights", "epicUpgradeType": "BetterMysticLights",
     "basePrice": 50, "maxLevel": 5, "upgradePricesPredefined": [5, 7, 9]},
    {"name": "Guard", "Guid": "e-guard", "epicUpgradeType": "GuardianOfHell", "maxLevel": 1,
     "isGrantOnly": true}
  ],
  "EpicUpgradeDataManager": [
    {"name": "BricksManager", "Guid": "e-bricks", "epicUpgradeType": "Manager",
     "epicUpgradeGroupType": "Managers", "sectionType": "Bricks", "basePrice": 10,
     "maxLevel": 10, "bonusValue": "Tenth"},
    {"name": "RakesManager", "Guid": "e-rakes", "epicUpgradeType": "Manager",
     "epicUpgradeGroupType": "Managers", "sectionType": "Rakes", "basePrice": 10,
     "maxLevel": 10, "bonusValue": "Twentieth"}
  ],
  "EpicUpgradeDataAd": [
    {"name": "NoAds", "Guid": "e-noads", "epicUpgradeType": "NoAds",
     "epicUpgradeGroupType": "Ads", "maxLevel": 1, "isGrantOnly": true}
  ],
  "EpicUpgradeDataCollection": [
    {"name": "EpicUpgrades", "epicUpgradeDatas": ["Training", "BricksManager", "NoAds",
      "TrainingAgain", "Chaos", "RakesManager", "Lights", "Guard"]}
  ],
  "BoosterData": [
    {"name": "BricksProfit", "Guid": "b-bricks-profit", "sectionType": "Bricks",
     "boosterType": "Profit", "basePrice": 5, "upgradePrice": 3, "maxLevel": 5,
     "bonusPerLevelMultiplier": 0.1},
    {"name": "BricksSpeed", "Guid": "b-bricks-speed", "sectionType": "Bricks",
     "boosterType": "Speed", "basePrice": 2, "upgradePrice": 2, "maxLevel": 9,
     "bonusPerLevelMultiplier": 0.1},
    {"name": "RakesDiscount", "Guid": "b-rakes-discount", "sectionType": "Rakes",
     "boosterType": "Discount", "basePrice": 4, "maxLevel": 0, "bonusPerLevelMultiplier": 0.1}
  ],
  "BoosterDataCollection": [
    {"name": "Boosters", "boosterDatas": ["BricksProfit", "BricksSpeed", "RakesDiscount"]}
  ]
})";

}  // namespace metatest
