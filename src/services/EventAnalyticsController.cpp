/*
 * Passes the game's analytics events to the event service once that service has answered its
 * dependency check. Start launches the check, whose callback stores the answer in a shared atomic;
 * Update picks it up and sets serviceReady_. The public log methods turn their arguments into an
 * event name, with a parameter for ads, and go through Send. Send and Flush test serviceReady_, so
 * events logged before that moment are dropped, not queued.
 */
#include "services/EventAnalyticsController.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/time/Engine.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Project {

using Dependency = platform::EventAnalyticsService::DependencyStatus;

platform::EventAnalyticsService& EventAnalyticsController::Service() {
    return engine().Facility<platform::EventAnalyticsService>();
}

void EventAnalyticsController::Start() {
    // Where IsChinese holds, the state stays NotStarted, so Update keeps taking its default branch
    // and no event is sent.
    if (AnalyticsUtil::IsChinese() || checkState_->load() != NotStarted) {
        return;
    }
    // Stored before the call: a check that answered at once would otherwise have its result
    // overwritten by Pending.
    checkState_->store(Pending);
    Service().CheckAndFixDependenciesAsync([state = checkState_](Dependency status) {
        state->store(status == Dependency::Available ? Available : Failed);
    });
}

void EventAnalyticsController::Update() {
    if (checkReported_) {
        return;
    }
    switch (checkState_->load()) {
        case Available:
            // Latches the answer, so the name is fetched once.
            checkReported_ = true;
            serviceReady_ = true;
            appHandle_ = Service().AppName();
            return;
        case Failed:
            checkReported_ = true;
            platform::log::Error("Analytics: could not resolve all dependencies: UnavailableOther");
            return;
        default:
            return;
    }
}

void EventAnalyticsController::OnApplicationPause(bool paused) {
    if (paused) {
        Flush();
    }
}

void EventAnalyticsController::OnApplicationQuit() {
    Flush();
}

void EventAnalyticsController::Flush() {
    if (serviceReady_) {
        Service().Flush();
    }
}

void EventAnalyticsController::Send(const std::string& name) {
    if (serviceReady_) {
        Service().LogEvent(name);
    }
}

void EventAnalyticsController::Send(const std::string& name, const std::string& parameter,
                                    const std::string& value) {
    if (serviceReady_) {
        Service().LogEvent(name, parameter, value);
    }
}

void EventAnalyticsController::LogEvent(AnalyticsEventType type, const std::string& extraData) {
    Send(AnalyticsEventText(type, extraData));
}

void EventAnalyticsController::LogWatchedAdEvent(AnalyticsAdsEventType type) {
    Send("ad_watched", "ad_source", std::string(AnalyticsAdsEventTypeName(type)));
}

void EventAnalyticsController::LogTutorialEventCompleted(int stepIndex, std::string_view stepName) {
    Send(TutorialStepEventText(stepIndex, stepName));
}

void EventAnalyticsController::LogReachedLevelEvent(int currentLevelIndex) {
    // The index counts from 0 and the event name from 1: index 0 gives "reached_level_1".
    Send("reached_level_" + std::to_string(currentLevelIndex + 1));
}

}  // namespace Brimvale::Controllers::Project
