#pragma once
// Gives the services library (which sits below the sections and the meta game) what it needs
// from above: the sections' facts for the game service, the offline manager's level for the
// reminders, and the two events of this layer it acts on (a section bought, a mystic light
// repaired). It also hands the local game service's screens to their presentation.

#include "platform/scene/Component.h"
#include "services/IGameServiceProgress.h"
#include "services/IReminderFacts.h"
#include "ui/services/GameServiceScreens.h"

namespace Brimvale::UI {

class ServicesBridge : public platform::Component,
                       public Services::IGameServiceProgress,
                       public Services::IReminderFacts {
public:
    bool IsSectionBought(std::string_view sectionType) const override;
    int64_t LeaderboardScore() const override;
    int OfflineManagerLevel() const override;

    // The achievements and leaderboard screens the game service opens.
    GameServiceScreens& screens() { return screens_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSectionBought();
    void OnLightRepaired();

    GameServiceScreens screens_;
};

}  // namespace Brimvale::UI
