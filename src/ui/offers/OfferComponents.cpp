/*
 * Ties the names written in content to the offer classes, so that content can create them by name.
 */
#include "ui/offers/OfferComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/offers/AdCampaignView.h"
#include "ui/offers/AdCampaignViewPresenter.h"
#include "ui/offers/CanvasDragonUI.h"
#include "ui/offers/HouseAdvertView.h"
#include "ui/offers/OfflineView.h"
#include "ui/offers/OfflineViewPresenter.h"
#include "ui/offers/RightView.h"
#include "ui/offers/SpecialOfferView.h"
#include "ui/offers/SpecialOfferViewPresenter.h"

namespace Brimvale {

void RegisterOfferComponents(platform::ComponentRegistry& registry) {
    // The string is what content refers to, so it has to stay the same even if the class is
    // renamed.
    registry.Register<UI::OfflineViewPresenter>("OfflineViewPresenter");
    registry.Register<UI::AdCampaignViewPresenter>("AdCampaignViewPresenter");
    registry.Register<UI::SpecialOfferViewPresenter>("SpecialOfferViewPresenter");
    registry.Register<UI::OfflineView>("OfflineView");
    registry.Register<UI::AdCampaignView>("AdCampaignView");
    // The four special offers are separate component types, while a single
    // SpecialOfferViewPresenter is registered above.
    registry.Register<UI::ExtraCustomersView>("ExtraCustomersView");
    registry.Register<UI::VipView>("VipView");
    registry.Register<UI::FastProgressView>("FastProgressView");
    registry.Register<UI::InstantEntryView>("InstantEntryView");
    // It has no presenter to register, because the view reads the advert service's card itself.
    registry.Register<UI::HouseAdvertView>("HouseAdvertView");
    registry.Register<UI::RightView>("RightView");
    registry.Register<UI::CanvasDragonUI>("CanvasDragonUI");
}

}  // namespace Brimvale
