/*
 * Sends reports through AnalyticsUtil and compares what a recorder attached to the engine captured
 * in its two streams, typed records and plain events. The device language decides whether anything
 * is sent, so each test overrides it before creating the recorder or asking for the result. That
 * override is global and has to be lifted again afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/SystemLanguage.h"
#include "services/AnalyticsUtil.h"
#include "support/AnalyticsRecorder.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::AnalyticsAdsEventType;
using Brimvale::AnalyticsEventType;
using Brimvale::AnalyticsUtil;
using nlohmann::json;

class AnalyticsTest : public testing::Test {
protected:
    // Done in the destructor so that the override is lifted even when a fatal assertion ends the
    // test early.
    ~AnalyticsTest() override { platform::OverrideSystemLanguage(std::nullopt); }
    testsupport::TestEngine world_;
};

TEST_F(AnalyticsTest, EveryReportReachesBothServicesInItsExactForm) {
    // Any language that is not Chinese would do; fixing one keeps the result independent of the
    // machine running the test.
    platform::OverrideSystemLanguage("de_DE.UTF-8");
    testsupport::AnalyticsRecorder analytics(world_.engine());
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::SectionBought, "Rakes");
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::QuestCompleted, "3");
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::Fixed, "");
    AnalyticsUtil::SendAllAnalyticsTutorialCompletedEvent(7, "RepairMysticLights");
    // Reaching level 1 gives two typed records, level 1 complete and level 2 started, but a single
    // plain event that names level 2.
    AnalyticsUtil::SendAllAnalyticsReachedLevelEvent(1);
    AnalyticsUtil::SendAllAnalyticsAdWatchedEvent(AnalyticsAdsEventType::VipView);

    std::vector<json> typed;
    for (json line : analytics.Typed()) {
        // The times differ from run to run, so they are checked for presence and then removed
        // before the exact comparison.
        EXPECT_TRUE(line.contains("gameTime") && line.contains("wallTime")) << line.dump();
        line.erase("gameTime");
        line.erase("wallTime");
        typed.push_back(line);
    }
    // Arrays compare in order and objects ignore key order, so this also fixes the sequence of the
    // reports.
    EXPECT_EQ(json(typed), json::parse(R"([
        {"kind": "initialize"},
        {"kind": "design", "event": "SectionBought_Rakes"},
        {"kind": "design", "event": "QuestCompleted_3"},
        {"kind": "design", "event": "Fixed"},
        {"kind": "design", "event": "tut_step_7_RepairMysticLights"},
        {"kind": "progression", "status": "Complete", "progression": "reached_level_1"},
        {"kind": "progression", "status": "Start", "progression": "reached_level_2"},
        {"kind": "ad", "action": "Show", "adType": "RewardedVideo", "network": "ad",
         "placement": "VipView"}])"));

    std::vector<json> events;
    for (json line : analytics.Events()) {
        line.erase("gameTime");
        line.erase("wallTime");
        events.push_back(line);
    }
    // The plain stream has no initialize record, and the ad's placement arrives as the ad_source
    // parameter.
    EXPECT_EQ(json(events), json::parse(R"([
        {"kind": "event", "name": "SectionBought_Rakes"},
        {"kind": "event", "name": "QuestCompleted_3"},
        {"kind": "event", "name": "Fixed"},
        {"kind": "event", "name": "tut_step_7_RepairMysticLights"},
        {"kind": "event", "name": "reached_level_2"},
        {"kind": "event", "name": "ad_watched", "parameters": {"ad_source": "VipView"}}])"));
}

TEST_F(AnalyticsTest, OnAChineseDeviceNeitherServiceIsUsed) {
    platform::OverrideSystemLanguage("zh_TW.UTF-8");
    testsupport::AnalyticsRecorder analytics(world_.engine());
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::SectionBought, "Rakes");
    // Even the initialize record is absent, so the typed service is not started at all.
    EXPECT_TRUE(analytics.Typed().empty());
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(AnalyticsLanguage, ChineseInEveryFormIsRecognised) {
    // The forms vary in region, separator and encoding suffix; zu_ZA guards against matching on
    // the first letter alone.
    const std::vector<std::pair<const char*, bool>> cases{
        {"zh_CN.UTF-8", true},  {"zh_TW", true},  {"zh-Hant", true}, {"zh", true},
        {"en_US.UTF-8", false}, {"de_DE", false}, {"zu_ZA", false},  {"C", false}};
    for (const auto& [language, chinese] : cases) {
        platform::OverrideSystemLanguage(language);
        EXPECT_EQ(AnalyticsUtil::IsChinese(), chinese) << language;
    }
    platform::OverrideSystemLanguage(std::nullopt);
}

}  // namespace
