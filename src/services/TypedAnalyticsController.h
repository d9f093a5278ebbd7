#pragma once
// The first analytics service's side of the game: progression, design and advert events.
// Its sends are made whether or not the service was initialised.

#include <string>
#include <string_view>

#include "core/ServiceSingleton.h"
#include "services/AnalyticsTypes.h"

namespace platform {
class TypedAnalyticsService;
}

namespace Brimvale::Controllers::Project {

class TypedAnalyticsController : public ServiceSingleton<TypedAnalyticsController> {
public:
    void LogEvent(AnalyticsEventType type, const std::string& extraData);
    void LogWatchedAdEvent(AnalyticsAdsEventType type);
    void LogRequestedAdEvent(AnalyticsAdsEventType type);
    void LogTutorialEventCompleted(int stepIndex, std::string_view stepName);
    void LogReachedLevelEvent(int currentLevelIndex);
    void Flush();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnEverythingLoaded();
    platform::TypedAnalyticsService& Service();

    bool firstLaunchReported_ = false;
};

}  // namespace Brimvale::Controllers::Project
