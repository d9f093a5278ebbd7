#pragma once
// The one entry point for analytics reports: every report goes to both services' controllers.
// Without a controller (a test world, a device in Chinese) a report goes nowhere.

#include <string>
#include <string_view>

#include "services/AnalyticsTypes.h"

namespace Brimvale {

class AnalyticsUtil {
public:
    AnalyticsUtil() = delete;

    static void SendAllAnalyticsEvent(AnalyticsEventType type, const std::string& extraData);
    static void SendAllAnalyticsAdWatchedEvent(AnalyticsAdsEventType type);
    // The player asked an offer for its advert: an advert event of action Request to the first
    // service, so the funnel can set the adverts watched against those asked for.
    static void SendAnalyticsAdRequestedEvent(AnalyticsAdsEventType type);
    // stepName: the member name of the step's TutorialStepType (the layer below cannot see it).
    static void SendAllAnalyticsTutorialCompletedEvent(int stepIndex, std::string_view stepName);
    // currentLevelIndex: the 1-based number of the resort being left.
    static void SendAllAnalyticsReachedLevelEvent(int currentLevelIndex);
    // The device's system language is Chinese (simplified or traditional).
    static bool IsChinese();
};

}  // namespace Brimvale
