#pragma once
// Reminders while the player is away: on leaving the game (the application's pause) three are
// scheduled on the device, unless notifications are switched off, and on coming back every one
// is cancelled. Offline earnings stop after 2 hours (10 with the offline manager), the player has
// been away a day, the ad campaign's bonus is about to end; none fires sooner than 10 minutes
// after leaving. Nothing is kept: every pause schedules afresh. Pauses and resumes before the
// resort has loaded are ignored.

#include <string>
#include <string_view>

#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace Brimvale::Controllers {

class NotificationsController : public platform::Component {
public:
    enum class NotificationType : int {
        NoMoreOfflineProfits = 0,
        After24Hours = 1,
        EndOfAdCampaign = 2,
        DevelopmentNotification = 3,  // never sent by the game: for trying the service out
    };
    static constexpr int minimumSecondsToShowNotification = 600;
    static constexpr const char* channelId = "main_channel";
    static constexpr const char* smallIcon = "icon_0";
    static constexpr const char* largeIcon = "icon_1";

    bool isReadyToUse() const { return isReadyToUse_; }
    // Seconds after now that the notification of the type fires; negative when it is not
    // scheduled now (no campaign running).
    double DelayOf(NotificationType type) const;
    // Sends one notification of the type by its row; whether it was sent.
    bool SendNotification(NotificationType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPostEverythingLoaded();
    // The term in the language texts are shown in.
    std::string Translate(const std::string& term) const;

    bool isReadyToUse_ = false;
    // Its own source: a pause never shifts the game's seeded random numbers.
    platform::Random random_{0x4E07};
};

std::string_view NotificationTypeName(NotificationsController::NotificationType type);

}  // namespace Brimvale::Controllers
