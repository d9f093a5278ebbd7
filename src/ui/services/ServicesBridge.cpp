/*
 * Joins the services to the sections and the meta game. While enabled, it passes two game events
 * on to their controllers and lends the game service a function that opens its screens; disabling
 * takes all of this back. The query methods look up the controllers on each call and keep no
 * pointers, so a controller that does not exist yet or is gone yields a neutral answer: false or
 * zero.
 */
#include "ui/services/ServicesBridge.h"

#include "core/EventsController.h"
#include "data/EpicUpgradeType.h"
#include "data/SectionType.h"
#include "meta/AdCampaignController.h"
#include "meta/EpicUpgrade.h"
#include "meta/EpicUpgradesController.h"
#include "platform/services/GameService.h"
#include "platform/time/Engine.h"
#include "sections/MysticLightsControllerEvent.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "services/GameServicesController.h"
#include "services/VibrationsController.h"
#include "ui/services/GameServiceScreenViews.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::Gameplay::SectionsController;
using Controllers::Gameplay::SectionsControllerEvent;

namespace {

// Beside what is open (the settings), so closing it goes back there.
void OpenScreen(platform::GameServiceScreen screen) {
    // Both views are looked up by type, and a view that is not found leaves the request without
    // effect. The cast gives the two branches a common type, which the conditional operator needs.
    const auto* views = Controllers::Project::CanvasController::Instance();
    BaseView* view = nullptr;
    if (views != nullptr) {
        view = screen == platform::GameServiceScreen::Leaderboard
                   ? static_cast<BaseView*>(views->GetView<LeaderboardView>())
                   : views->GetView<AchievementsView>();
    }
    if (view != nullptr) {
        view->Show();
    }
}

}  // namespace

// Each registration here has its counterpart in OnDisable; a listener added to one must be added
// to the other, or events would still reach a disabled component.
void ServicesBridge::OnEnable() {
    EventsController::RegisterListener(SectionsControllerEvent::SectionBought, this,
                                       &ServicesBridge::OnSectionBought);
    EventsController::RegisterListener(Controllers::MysticLightsControllerEvent::LightRepaired,
                                       this, &ServicesBridge::OnLightRepaired);
    if (platform::GameService* service = engine().services().gameService) {
        service->SetScreenPresenter(OpenScreen);
    }
}

void ServicesBridge::OnDisable() {
    EventsController::UnregisterListener(SectionsControllerEvent::SectionBought, this,
                                         &ServicesBridge::OnSectionBought);
    EventsController::UnregisterListener(Controllers::MysticLightsControllerEvent::LightRepaired,
                                         this, &ServicesBridge::OnLightRepaired);
    // An empty function replaces the presenter, so the service no longer holds OpenScreen after
    // this component is disabled.
    if (platform::GameService* service = engine().services().gameService) {
        service->SetScreenPresenter({});
    }
}

// The event brings no section with it, so the controller is told only that something was bought.
void ServicesBridge::OnSectionBought() {
    if (auto* services = Controllers::GameServicesController::Instance()) {
        services->OnSectionBought();
    }
}

void ServicesBridge::OnLightRepaired() {
    if (auto* vibrations = Sunharbor::Controllers::Project::VibrationsController::Instance()) {
        vibrations->OnLightRepaired();
    }
}

// A name that matches no section type gives an empty optional and so counts as not bought, the
// same as a type with no section.
bool ServicesBridge::IsSectionBought(std::string_view sectionType) const {
    const SectionsController* sections = SectionsController::Instance();
    const auto type = Data::SectionTypeFromName(sectionType);
    const Components::SectionBase* section =
        sections != nullptr && type ? sections->GetSectionByType(*type) : nullptr;
    return section != nullptr && section->IsBought();
}

// Adds up the levels of three kinds of section, for example a universal one at 12, an entrance at
// 5 and lifts at 3 for a score of 20. Other kinds add nothing.
int64_t ServicesBridge::LeaderboardScore() const {
    const SectionsController* sections = SectionsController::Instance();
    if (sections == nullptr) {
        return 0;
    }
    int64_t score = 0;
    for (const Components::SectionBase* section : sections->Sections()) {
        // The first matching kind wins, so a section is counted once. A new kind of section with
        // levels needs its own branch here to count.
        if (const auto* universal = dynamic_cast<const Components::SectionUniversal*>(section)) {
            score += universal->ProfitLevel();
        } else if (const auto* entrance =
                       dynamic_cast<const Components::SectionParkEntrance*>(section)) {
            score += entrance->ProfitLevel();
        } else if (const auto* lifts = dynamic_cast<const Components::SectionLifts*>(section)) {
            score += lifts->ProcessingLevel();
        }
    }
    return score;
}

// Level 0 stands both for an upgrade that cannot be found and for one whose level is 0.
int ServicesBridge::OfflineManagerLevel() const {
    const auto* epic = Controllers::Gameplay::EpicUpgradesController::Instance();
    const auto* manager = epic != nullptr
                              ? epic->GetEpicUpgradeByType(Data::EpicUpgradeType::OfflineManager)
                              : nullptr;
    return manager != nullptr ? manager->Level() : 0;
}

// Zero means no bonus time is left, which is also the answer without a campaign controller.
double ServicesBridge::CurrentBonusTimeLeft() const {
    const auto* campaign = Controllers::AdCampaignController::Instance();
    return campaign != nullptr ? campaign->CurrentBonusTimeLeft() : 0.0;
}

}  // namespace Brimvale::UI
