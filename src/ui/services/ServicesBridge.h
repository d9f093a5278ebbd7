#pragma once
// Gives the services library (which sits below the sections and the meta game) what it needs
// from above: the sections' facts for the game service, the offline manager's level and the ad
// campaign's time left for the reminders, and the two events of this layer it acts on (a
// section bought, a mystic light repaired). It also opens the views of the local game service's
// screens when it asks.

#include "platform/scene/Component.h"
#include "services/IGameServiceProgress.h"
#include "services/IReminderFacts.h"

namespace Brimvale::UI {

class ServicesBridge : public platform::Component,
                       public Services::IGameServiceProgress,
                       public Services::IReminderFacts,
                       public Services::IAdCampaignBonusTime {
public:
    bool IsSectionBought(std::string_view sectionType) const override;
    int64_t LeaderboardScore() const override;
    int OfflineManagerLevel() const override;
    double CurrentBonusTimeLeft() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSectionBought();
    void OnLightRepaired();
};

}  // namespace Brimvale::UI
