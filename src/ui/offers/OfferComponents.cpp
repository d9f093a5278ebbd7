#include "ui/offers/OfferComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/offers/AdCampaignViewPresenter.h"
#include "ui/offers/OfflineViewPresenter.h"
#include "ui/offers/SpecialOfferViewPresenter.h"

namespace Brimvale {

void RegisterOfferComponents(platform::ComponentRegistry& registry) {
    registry.Register<UI::OfflineViewPresenter>("OfflineViewPresenter");
    registry.Register<UI::AdCampaignViewPresenter>("AdCampaignViewPresenter");
    registry.Register<UI::SpecialOfferViewPresenter>("SpecialOfferViewPresenter");
}

}  // namespace Brimvale
