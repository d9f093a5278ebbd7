/*
 * Builds the event texts for analytics from enum values, extra data and tutorial steps. The names
 * are written out by hand, so renaming an enumerator leaves the sent text unchanged until its
 * string is edited too.
 */
#include "services/AnalyticsTypes.h"

#include <fmt/format.h>

namespace Brimvale {

std::string_view AnalyticsEventTypeName(AnalyticsEventType type) {
    switch (type) {
        case AnalyticsEventType::SectionBought:
            return "SectionBought";
        case AnalyticsEventType::QuestCompleted:
            return "QuestCompleted";
        case AnalyticsEventType::Fixed:
            return "Fixed";
        case AnalyticsEventType::EpicUpgradeBought:
            return "EpicUpgradeBought";
    }
    // Reached only by a value that is no enumerator, such as a cast integer. Without a default
    // case, compilers can warn when a new enumerator is not handled.
    return "";
}

std::string_view AnalyticsAdsEventTypeName(AnalyticsAdsEventType type) {
    switch (type) {
        case AnalyticsAdsEventType::OfflineView:
            return "OfflineView";
        case AnalyticsAdsEventType::AdCampaignView:
            return "AdCampaignView";
        case AnalyticsAdsEventType::FastProgressView:
            return "FastProgressView";
        case AnalyticsAdsEventType::InstantEntryView:
            return "InstantEntryView";
        case AnalyticsAdsEventType::ExtraCustomersView:
            return "ExtraCustomersView";
        case AnalyticsAdsEventType::VipView:
            return "VipView";
    }
    return "";
}

// SectionBought with "Lifts" gives "SectionBought_Lifts"; empty extra data adds no trailing
// underscore.
std::string AnalyticsEventText(AnalyticsEventType type, const std::string& extraData) {
    std::string text(AnalyticsEventTypeName(type));
    if (!extraData.empty()) {
        text.append("_").append(extraData);
    }
    return text;
}

std::string TutorialStepEventText(int stepIndex, std::string_view stepName) {
    return fmt::format("tut_step_{}_{}", stepIndex, stepName);
}

}  // namespace Brimvale
