/*
 * Checks how the two data controllers take their records by name from the shared DataLibrary, and
 * how other code then reaches them through Instance() or through a LevelData record. The fixture
 * loads the shipped content, publishes it as the shared library and creates components in a test
 * world. A controller has to receive its data, by Configure or by a setter, while its object is
 * inactive, because waking is when it needs the data. The failure tests cover levels outside the
 * bonus table, a controller without data and field values that name no fitting record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "data/DataLibrary.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "data/RemoteConfigController.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::Controllers::GlobalSettingsController;
using Brimvale::Controllers::RemoteConfigController;
using Brimvale::Data::DataLibrary;
using Brimvale::Data::GlobalSettingsData;
using Brimvale::Data::LevelData;
using Brimvale::Data::LevelDataCollection;

// A game world with the shipped data published as the running game's library.
class DataControllersTest : public testing::Test {
protected:
    // Members are built in declaration order, so content_ is ready before Load reads it, and
    // world_ comes last.
    DataControllersTest() : content_(BRIMVALE_CONTENT_DIR), library_(DataLibrary::Load(content_)) {
        DataLibrary::SetShared(library_.get());
    }
    // Clears the shared pointer while library_ is still alive; the members go afterwards, world_
    // first, so the components are destroyed before the records they were given.
    ~DataControllersTest() override { DataLibrary::SetShared(nullptr); }

    // Configures the component from `fields` as a scene file would, then wakes it.
    template <class T>
    T& CreateConfigured(const nlohmann::json& fields) {
        platform::GameObject& object = world_.Create("controller");
        // Deactivated before AddComponent so that the component does not wake until
        // SetActive(true), after Configure has supplied its data.
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        platform::FieldReader reader(fields, "test scene: object 'controller'");
        component.Configure(reader);
        // Catches a misspelt key in a test's fields, which would otherwise leave the component
        // silently unconfigured.
        reader.FailOnUnreadFields();
        object.SetActive(true);
        return component;
    }

    platform::ContentLibrary content_;
    std::unique_ptr<DataLibrary> library_;
    testsupport::TestEngine world_;
};

TEST_F(DataControllersTest, LevelBonusTableHoldsEveryResortInOrder) {
    auto& remote = CreateConfigured<RemoteConfigController>({{"levelDataCollection", "Resorts"}});
    const auto* resorts = library_->Find<LevelDataCollection>("Resorts");

    ASSERT_EQ(remote.LevelBonusesDictionary().size(), resorts->levelsData.size());
    for (size_t i = 0; i < resorts->levelsData.size(); ++i) {
        // Keys count from 1 while indices count from 0: index 0 is looked up as "L1_ProfitBonus".
        const std::string key = "L" + std::to_string(i + 1) + "_ProfitBonus";
        // Fatal, because at() below would throw on an absent key.
        ASSERT_EQ(remote.LevelBonusesDictionary().count(key), 1u) << key;
        EXPECT_EQ(remote.LevelBonusesDictionary().at(key),
                  resorts->levelsData[i]->profitBonusMultiplier);
        EXPECT_EQ(remote.GetLevelProfitBonusMultiplier(static_cast<int>(i)),
                  resorts->levelsData[i]->profitBonusMultiplier);
    }
    EXPECT_EQ(RemoteConfigController::Instance(), &remote);
    // The record is given no controller here; it has to find the running one and its own place in
    // the table.
    EXPECT_EQ(library_->Find<LevelData>("Level_3")->GetRemoteProfitBonusMultiplier(), 3);
}

TEST_F(DataControllersTest, ResortsOutsideTheTableCountAsNoBonusAndAreLogged) {
    auto& remote = CreateConfigured<RemoteConfigController>({{"levelDataCollection", "Resorts"}});
    platform::LogCapture capture;
    // Index 5 is the sixth resort, hence the key "L6_ProfitBonus" in the log. The answer falls
    // back to 1, which leaves a profit unchanged when multiplied.
    EXPECT_EQ(remote.GetLevelProfitBonusMultiplier(5), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "L6_ProfitBonus"));
    EXPECT_EQ(remote.GetLevelProfitBonusMultiplier(-1), 1);

    LevelData stranger;
    stranger.name = "Elsewhere";
    // A value other than 1 shows that the fallback is used and not the record's own multiplier.
    stranger.profitBonusMultiplier = 9;
    EXPECT_EQ(stranger.GetRemoteProfitBonusMultiplier(), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Elsewhere"));
}

TEST_F(DataControllersTest, ControllersBuiltInCodeUseTheirSetters) {
    LevelData first;
    first.profitBonusMultiplier = 1.5;
    LevelData second;
    second.profitBonusMultiplier = 2.5;
    LevelDataCollection collection;
    collection.levelsData = {&first, &second};

    platform::GameObject& object = world_.Create("remote");
    object.SetActive(false);
    auto& remote = object.AddComponent<RemoteConfigController>();
    // The setter takes the place of Configure, so it too must run before the object is activated.
    remote.SetLevelDataCollection(&collection);
    object.SetActive(true);
    EXPECT_EQ(second.GetRemoteProfitBonusMultiplier(), 2.5);
    EXPECT_EQ(remote.GetLevelProfitBonusMultiplier(0), 1.5);

    platform::LogCapture capture;
    // This object is active from the start, so the component wakes without data and the error must
    // be logged by the time AddComponent returns.
    world_.Create("unconfigured").AddComponent<GlobalSettingsController>();
    EXPECT_TRUE(
        capture.Contains(platform::LogLevel::Error, "GlobalSettingsController has no data"));
}

TEST_F(DataControllersTest, GlobalSettingsControllerHandsOutItsRecord) {
    auto& settings = CreateConfigured<GlobalSettingsController>({{"data", "Global"}});
    // Compares addresses: the controller hands out the library's own record, not a copy.
    EXPECT_EQ(settings.data(), library_->Find<GlobalSettingsData>("Global"));
    EXPECT_EQ(GlobalSettingsController::Instance(), &settings);
    EXPECT_FLOAT_EQ(GlobalSettingsController::Instance()->data()->animatorCrossFadeDuration, 0.2f);
}

TEST_F(DataControllersTest, ConfiguredNamesMustNameRecordsOfTheRightKind) {
    auto configure = [](platform::Component& component, const nlohmann::json& fields) {
        platform::FieldReader reader(fields, "test scene: object 'controller'");
        component.Configure(reader);
    };
    // Passes only if Configure throws a ContentError whose text contains the fragment; a call that
    // returns normally is reported with the fields that were accepted.
    auto expectError = [&](platform::Component& component, const nlohmann::json& fields,
                           const std::string& fragment) {
        try {
            configure(component, fields);
            ADD_FAILURE() << "no error for " << fields.dump();
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
        }
    };
    platform::GameObject& object = world_.Create("controllers");
    // The object stays inactive throughout, so only Configure is exercised and neither controller
    // wakes.
    object.SetActive(false);
    auto& remote = object.AddComponent<RemoteConfigController>();
    auto& settings = object.AddComponent<GlobalSettingsController>();

    expectError(
        remote, {{"levelDataCollection", "Level_1"}},
        "test scene: object 'controller': field 'levelDataCollection': no LevelDataCollection "
        "record named 'Level_1'");
    expectError(settings, {{"data", 3}}, "field 'data': expected a text");
    // Names are resolved through the shared pointer, so the same field value that works in the
    // test above now fails, although library_ still holds the record.
    DataLibrary::SetShared(nullptr);
    expectError(settings, {{"data", "Global"}}, "field 'data': no data library is loaded");
}

}  // namespace
