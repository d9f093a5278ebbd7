/*
 * Passes each report on to the typed and the event analytics controllers, looking both up at the
 * moment of sending. Advert requests are the exception and go to the typed one alone.
 */
#include "services/AnalyticsUtil.h"

#include "platform/services/SystemLanguage.h"
#include "services/EventAnalyticsController.h"
#include "services/TypedAnalyticsController.h"

namespace Brimvale {

using Controllers::Project::EventAnalyticsController;
using Controllers::Project::TypedAnalyticsController;

namespace {

// The generic lambda is compiled once per controller type, so both classes need a method of the
// same name that takes these arguments, but no common base. Each instance is tested by itself: one
// being absent does not keep the report from the other.
template <class Send>
void ToBoth(Send send) {
    if (TypedAnalyticsController* typed = TypedAnalyticsController::Instance()) {
        send(*typed);
    }
    if (EventAnalyticsController* events = EventAnalyticsController::Instance()) {
        send(*events);
    }
}

}  // namespace

void AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType type, const std::string& extraData) {
    ToBoth([&](auto& controller) { controller.LogEvent(type, extraData); });
}

void AnalyticsUtil::SendAllAnalyticsAdWatchedEvent(AnalyticsAdsEventType type) {
    ToBoth([&](auto& controller) { controller.LogWatchedAdEvent(type); });
}

void AnalyticsUtil::SendAllAnalyticsTutorialCompletedEvent(int stepIndex,
                                                           std::string_view stepName) {
    ToBoth([&](auto& controller) { controller.LogTutorialEventCompleted(stepIndex, stepName); });
}

void AnalyticsUtil::SendAllAnalyticsReachedLevelEvent(int currentLevelIndex) {
    ToBoth([&](auto& controller) { controller.LogReachedLevelEvent(currentLevelIndex); });
}

void AnalyticsUtil::SendAnalyticsAdRequestedEvent(AnalyticsAdsEventType type) {
    if (TypedAnalyticsController* typed = TypedAnalyticsController::Instance()) {
        typed->LogRequestedAdEvent(type);
    }
}

bool AnalyticsUtil::IsChinese() {
    const std::string language = platform::SystemLanguage();
    // The hyphen belongs to the prefix: "zh" and "zh-Hant" match, a longer code such as "zho" does
    // not.
    return language == "zh" || language.rfind("zh-", 0) == 0;
}

}  // namespace Brimvale
