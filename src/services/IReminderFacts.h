#pragma once
// What the reminders need from the meta game, answered by the layers above (found with
// ServiceLocator). Without an answer there is no offline manager and no campaign running.

namespace Brimvale::Services {

// Answered from the epic upgrades.
class IReminderFacts {
public:
    virtual ~IReminderFacts() = default;
    // The level of the OfflineManager epic upgrade; 0 when it is not owned.
    virtual int OfflineManagerLevel() const = 0;
};

// Answered by the ad campaign controller.
class IAdCampaignBonusTime {
public:
    virtual ~IAdCampaignBonusTime() = default;
    // Seconds the campaign's bonus has left; 0 or less when none runs.
    virtual double CurrentBonusTimeLeft() const = 0;
};

}  // namespace Brimvale::Services
