#pragma once
// The second analytics service's side of the game: named events with one text parameter.
// Nothing is sent until the service's asynchronous prerequisite check has reported it
// available; the check answers on another thread and only sets a flag, read here each frame.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "core/ServiceSingleton.h"
#include "services/AnalyticsTypes.h"

namespace platform {
class EventAnalyticsService;
}

namespace Brimvale::Controllers::Project {

class EventAnalyticsController : public ServiceSingleton<EventAnalyticsController> {
public:
    bool serviceReady() const { return serviceReady_; }
    const std::string& appHandle() const { return appHandle_; }

    void LogEvent(AnalyticsEventType type, const std::string& extraData);
    void LogWatchedAdEvent(AnalyticsAdsEventType type);
    void LogTutorialEventCompleted(int stepIndex, std::string_view stepName);
    void LogReachedLevelEvent(int currentLevelIndex);
    void Flush();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    enum CheckState : int { NotStarted, Pending, Available, Failed };
    void Send(const std::string& name);
    void Send(const std::string& name, const std::string& parameter, const std::string& value);
    platform::EventAnalyticsService& Service();

    bool serviceReady_ = false;
    std::string appHandle_;
    // Written by the check's thread, read on the main thread; shared, so a check that answers
    // after the controller is gone writes into no freed memory.
    std::shared_ptr<std::atomic<int>> checkState_ = std::make_shared<std::atomic<int>>(NotStarted);
    bool checkReported_ = false;
};

}  // namespace Brimvale::Controllers::Project
