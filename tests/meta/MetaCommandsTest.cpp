/*
 * Drives the "epic" and "booster" console commands against the shipped content and checks the JSON
 * they answer with. A session builds a host, puts the save, wallet and upgrade controllers on one
 * object, and passes command lines through the console, while the tests compare the answers with
 * the wallet's own balance. Two sessions run one after the other over the same data directory
 * stand for a restart. Sessions must not overlap, since each one resets the shared
 * EventsController when it starts and when it ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneEvent.h"
#include "economy/GameController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "meta/BoostersController.h"
#include "meta/EpicUpgradesController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "support/TempDir.h"

namespace {

using Brimvale::EventsController;
using nlohmann::json;
using namespace Brimvale::Controllers;

// The shipped balance with the set-up scene's controllers, started as a game starts them, and a
// console with the meta commands.
class MetaSession {
public:
    explicit MetaSession(const std::filesystem::path& dataDirectory) {
        EventsController::Reset();
        Brimvale::GameOptions options;
        options.contentRoot = BRIMVALE_CONTENT_DIR;
        options.dataDirectory = dataDirectory;
        host_ = std::make_unique<Brimvale::GameHost>(
            options, std::make_unique<platform::SimulatedClocks>(1.8e9, 5000.0));
        platform::Engine& engine = host_->engine();
        platform::GameObject& object =
            engine.scenes().CreateEmptyScene("Setup")->CreateGameObject("controllers");
        // The object stays inactive until both collections are configured, so activation finds the
        // controllers with their fields already set.
        object.SetActive(false);
        save = &object.AddComponent<Project::SaveController>();
        wallet = &object.AddComponent<Gameplay::GameController>();
        Configure(object.AddComponent<Gameplay::EpicUpgradesController>(),
                  {{"epicUpgradeDataCollection", "EpicUpgrades"}});
        Configure(object.AddComponent<Gameplay::BoostersController>(),
                  {{"boosterDataCollection", "Boosters"}});
        object.SetActive(true);
        // One frame runs before saving is allowed and before the loaded event goes out;
        // MetaWorld::Start keeps the same order.
        engine.Step(Brimvale::GameHost::headlessFrame);
        save->SetCanSave(true);
        EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
        console_ = std::make_unique<Brimvale::Console>(*host_);
        Brimvale::AddMetaCommands(*console_);
    }
    // The console was built on a reference to the host, so it goes first. The events are reset
    // last, once nothing of the host is left.
    ~MetaSession() {
        console_.reset();
        host_.reset();
        EventsController::Reset();
    }

    // Refusals must be valid JSON too, because json::parse throws on anything else and the test
    // would end there.
    json Run(const std::string& line) { return json::parse(console_->Execute(line)); }

    // Both pointers refer to components owned by the scene object, so they are valid only while
    // the session lives.
    Project::SaveController* save = nullptr;
    Gameplay::GameController* wallet = nullptr;

private:
    static void Configure(platform::Component& component, const json& fields) {
        platform::FieldReader reader(fields, "test");
        component.Configure(reader);
    }

    std::unique_ptr<Brimvale::GameHost> host_;
    std::unique_ptr<Brimvale::Console> console_;
};

// The list entry of one upgrade, by type (and section for managers).
json Entry(const json& list, const std::string& type, const std::string& section = "") {
    // The first match wins, and an empty section accepts any entry of the type. Each entry must
    // have a "type" key, as indexing a const object needs the key to exist, while value() supplies
    // "" for entries without a section.
    for (const json& item : list) {
        if (item["type"] == type && (section.empty() || item.value("sectionType", "") == section)) {
            return item;
        }
    }
    // Becomes a JSON null. Indexing that result gives null again, so a check for a level or a
    // group fails without throwing.
    return nullptr;
}

class MetaCommandsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so saves never pass from one test to another.
    testsupport::TempDir data;
};

TEST_F(MetaCommandsTest, TheListsShowTheShippedUpgradesAndBoosters) {
    MetaSession session(data.Path());
    const json epic = session.Run("epic list")["epic"];
    // Twelve single upgrades and eight managers, one for each attraction.
    ASSERT_EQ(epic.size(), 20u);
    // The whole object is compared, so an added, renamed or dropped key fails here as well as a
    // changed value.
    EXPECT_EQ(epic[0], json::parse(R"({"type": "StaffTraining", "group": "Default", "level": 0,
        "maxLevel": 10, "price": 20, "bonus": 0.0, "grantOnly": false, "onSale": true})"));
    EXPECT_EQ(Entry(epic, "Manager", "Pushups")["group"], "Managers");
    EXPECT_EQ(Entry(epic, "NoAds")["price"], nullptr);
    EXPECT_EQ(Entry(epic, "NoAds")["bonus"], nullptr);
    // This also proves that the entry was found, since null from a missed lookup would not equal
    // true.
    EXPECT_EQ(Entry(epic, "NoAds")["grantOnly"], true);
    EXPECT_EQ(Entry(epic, "NoAds")["onSale"], false);
    EXPECT_EQ(Entry(epic, "BetterMysticLights")["onSale"], true);
    EXPECT_EQ(session.Run("epic upgrade NoAds")["error"], "NoAds is only granted, never bought");
    // On sale: only the price stands in the way of an empty wallet.
    EXPECT_EQ(session.Run("epic upgrade BetterMysticLights")["error"],
              "BetterMysticLights costs 10 diamonds; the wallet holds 0");

    const json boosters = session.Run("booster list")["boosters"];
    // Eight attractions with three boosters each.
    ASSERT_EQ(boosters.size(), 24u);
    EXPECT_EQ(boosters[0], json::parse(R"({"sectionType": "Bricks", "boosterType": "Profit",
        "level": 0, "maxLevel": 5, "price": 8.0, "bonus": 0.0})"));
}

TEST_F(MetaCommandsTest, EpicUpgradesArePaidGrantedOrRefusedWithoutAChange) {
    MetaSession session(data.Path());
    EXPECT_NE(session.Run("epic upgrade StaffTraining")["error"].get<std::string>().find(
                  "costs 20 diamonds"),
              std::string::npos);
    // 100 diamonds less the price of 20 leave 80, and the next level then costs 30.
    session.wallet->AddDiamonds(100, false);
    json answer = session.Run("epic upgrade StaffTraining");
    EXPECT_EQ(answer["upgrade"]["level"], 1);
    // Compared as a double: a float 0.05 widened to double would not be equal, so the answer has
    // to carry the short decimal value.
    EXPECT_EQ(answer["upgrade"]["bonus"], 0.05);
    EXPECT_EQ(answer["upgrade"]["price"], 30);
    EXPECT_EQ(answer["diamonds"], 80);

    // In order: a manager without a section, a section on a type that takes none, a grant-only
    // upgrade, an unknown type, None, a section without a manager, and then a missing, an unknown
    // and an overlong subcommand.
    for (const char* refused :
         {"epic upgrade Manager", "epic upgrade StaffTraining Bricks", "epic upgrade NoAds",
          "epic upgrade Bogus", "epic upgrade None", "epic upgrade Manager Lifts", "epic",
          "epic fly", "epic list extra"}) {
        EXPECT_TRUE(session.Run(refused).contains("error")) << refused;
    }
    EXPECT_EQ(session.wallet->Diamonds(), 80) << "a refused command changes nothing";

    answer = session.Run("epic upgrade Manager Bricks");
    EXPECT_EQ(answer["upgrade"]["sectionType"], "Bricks");
    EXPECT_EQ(answer["diamonds"], 70);

    // A grant takes no diamonds, so the balance stays at 70. NoAds has a single level, which makes
    // the second grant fail.
    answer = session.Run("epic grant NoAds");
    EXPECT_EQ(answer["upgrade"]["level"], 1);
    EXPECT_EQ(answer["diamonds"], 70);
    EXPECT_NE(session.Run("epic grant NoAds")["error"].get<std::string>().find("maximum level"),
              std::string::npos);
    // Granting is not limited to grant-only upgrades; managers can also be bought.
    EXPECT_EQ(session.Run("epic grant Manager Pushups")["upgrade"]["level"], 1);
}

TEST_F(MetaCommandsTest, BoostersArePaidOrRefusedWithoutAChange) {
    MetaSession session(data.Path());
    session.wallet->AddDiamonds(40, false);
    json answer = session.Run("booster upgrade Bricks Profit");
    EXPECT_EQ(answer["booster"]["level"], 1);
    EXPECT_EQ(answer["booster"]["bonus"], 0.2);
    // The prices run 8, 14, 20: 40 - 8 = 32, then 32 - 14 = 18, which is too little for the third
    // level.
    EXPECT_EQ(answer["diamonds"], 32);
    EXPECT_EQ(session.Run("booster upgrade Bricks Profit")["diamonds"], 18);
    EXPECT_NE(session.Run("booster upgrade Bricks Profit")["error"].get<std::string>().find(
                  "costs 20 diamonds"),
              std::string::npos);
    for (const char* refused :
         {"booster upgrade Lifts Profit", "booster upgrade Bricks None", "booster upgrade Bricks",
          "booster upgrade Nowhere Speed", "booster", "booster list extra"}) {
        EXPECT_TRUE(session.Run(refused).contains("error")) << refused;
    }
    EXPECT_EQ(session.wallet->Diamonds(), 18);

    session.wallet->AddDiamonds(1000, false);
    // The answers are not checked here. The "maximum level" refusal below shows that the five
    // purchases went through and that money was not what stopped the sixth.
    for (int i = 0; i < 5; ++i) {
        session.Run("booster upgrade Rakes Speed");
    }
    const double before = session.wallet->Diamonds();
    EXPECT_NE(session.Run("booster upgrade Rakes Speed")["error"].get<std::string>().find(
                  "maximum level"),
              std::string::npos);
    EXPECT_EQ(session.wallet->Diamonds(), before);
}

TEST_F(MetaCommandsTest, LevelsSurviveARestart) {
    {
        MetaSession session(data.Path());
        session.wallet->AddDiamonds(500, false);
        session.Run("epic upgrade HigherTemperature");
        session.Run("epic upgrade HigherTemperature");
        session.Run("epic grant GuardianOfHell");
        session.Run("booster upgrade Portal Discount");
        // Must come before the scope closes, so that the levels and the balance are on disk when
        // the second session reads the directory.
        session.save->ForceSave();
    }
    MetaSession session(data.Path());
    const json epic = session.Run("epic list")["epic"];
    EXPECT_EQ(Entry(epic, "HigherTemperature")["level"], 2);
    EXPECT_EQ(Entry(epic, "GuardianOfHell")["level"], 1);
    EXPECT_EQ(Entry(epic, "StaffTraining")["level"], 0);
    const json boosters = session.Run("booster list")["boosters"];
    // Counting the raised boosters shows that the one purchase came back and that no other booster
    // picked up a level.
    int raised = 0;
    for (const json& booster : boosters) {
        if (booster["level"] != 0) {
            ++raised;
            EXPECT_EQ(booster["sectionType"], "Portal");
            EXPECT_EQ(booster["boosterType"], "Discount");
        }
    }
    EXPECT_EQ(raised, 1);
    // HigherTemperature cost 25 and then 40, the Portal booster 5 and the grant nothing, which
    // leaves 430.
    EXPECT_EQ(session.wallet->Diamonds(), 500 - 25 - 40 - 5);
}

}  // namespace
