/*
 * Turns game calls into progression, design and advert events and passes them to the platform's
 * typed analytics service. The Log methods build the event text and send it at once, keeping
 * nothing here. The component's own callbacks do the rest: initialise on waking, report the first
 * launch once loading is done, and flush on pause and quit.
 */
#include "services/TypedAnalyticsController.h"

#include <fmt/format.h>

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "core/TimeController.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/time/Engine.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Project {

using Status = platform::TypedAnalyticsService::ProgressionStatus;

// Looks the facility up on each call, so no reference is kept that could outlive it.
platform::TypedAnalyticsService& TypedAnalyticsController::Service() {
    return engine().Facility<platform::TypedAnalyticsService>();
}

void TypedAnalyticsController::Awake() {
    // Only the initialisation depends on this check; the events below are sent either way.
    if (!AnalyticsUtil::IsChinese()) {
        Service().Initialize();
    }
}

void TypedAnalyticsController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &TypedAnalyticsController::OnEverythingLoaded);
}

void TypedAnalyticsController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &TypedAnalyticsController::OnEverythingLoaded);
}

void TypedAnalyticsController::OnApplicationPause(bool paused) {
    // Only going into the background flushes, not coming back: a paused mobile app may be ended
    // without a quit callback, which would lose what is still queued.
    if (paused) {
        Flush();
    }
}

void TypedAnalyticsController::OnApplicationQuit() {
    Flush();
}

void TypedAnalyticsController::Flush() {
    Service().Flush();
}

void TypedAnalyticsController::OnEverythingLoaded() {
    // Once: a move to the next resort loads a level again within the same first run.
    const TimeController* time = TimeController::Instance();
    // The flag is set only once the event is sent, so a load without a TimeController leaves the
    // report open for a later one.
    if (!firstLaunchReported_ && time != nullptr && time->IsFirstTimeInGame()) {
        firstLaunchReported_ = true;
        Service().NewProgressionEvent(Status::Start, fmt::format("reached_level_{}", 1));
    }
}

void TypedAnalyticsController::LogEvent(AnalyticsEventType type, const std::string& extraData) {
    Service().NewDesignEvent(AnalyticsEventText(type, extraData));
}

void TypedAnalyticsController::LogWatchedAdEvent(AnalyticsAdsEventType type) {
    Service().NewAdEvent("Show", "RewardedVideo", "ad",
                         std::string(AnalyticsAdsEventTypeName(type)));
}

void TypedAnalyticsController::LogRequestedAdEvent(AnalyticsAdsEventType type) {
    Service().NewAdEvent("Request", "RewardedVideo", "ad",
                         std::string(AnalyticsAdsEventTypeName(type)));
}

void TypedAnalyticsController::LogTutorialEventCompleted(int stepIndex, std::string_view stepName) {
    Service().NewDesignEvent(TutorialStepEventText(stepIndex, stepName));
}

void TypedAnalyticsController::LogReachedLevelEvent(int currentLevelIndex) {
    // Levels are reported as a chain: reaching level 3 completes "reached_level_3" and starts
    // "reached_level_4". The start of "reached_level_1" comes from OnEverythingLoaded, so the
    // texts in both places must keep the same form.
    Service().NewProgressionEvent(Status::Complete,
                                  fmt::format("reached_level_{}", currentLevelIndex));
    Service().NewProgressionEvent(Status::Start,
                                  fmt::format("reached_level_{}", currentLevelIndex + 1));
}

}  // namespace Brimvale::Controllers::Project
