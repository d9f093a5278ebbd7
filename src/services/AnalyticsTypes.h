#pragma once
// The kinds of analytics report. Their member names go to the services as event text.

#include <string>
#include <string_view>

namespace Brimvale {

enum class AnalyticsEventType : int {
    SectionBought = 0,
    QuestCompleted = 1,
    Fixed = 2,
    EpicUpgradeBought = 3,
};

// Where a rewarded advert was watched.
enum class AnalyticsAdsEventType : int {
    OfflineView = 0,
    AdCampaignView = 1,
    FastProgressView = 2,
    InstantEntryView = 3,
    ExtraCustomersView = 4,
    VipView = 5,
};

std::string_view AnalyticsEventTypeName(AnalyticsEventType type);
std::string_view AnalyticsAdsEventTypeName(AnalyticsAdsEventType type);

// The texts both services send: "T_X" (or T alone without extra data) and "tut_step_i_s".
std::string AnalyticsEventText(AnalyticsEventType type, const std::string& extraData);
std::string TutorialStepEventText(int stepIndex, std::string_view stepName);

}  // namespace Brimvale
