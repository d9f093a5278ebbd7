/*
 * Mirrors the advert service's card onto the view's objects. The service owns the state:
 * OfferShown and Refresh read its card, and a close press is sent back to it, with the view
 * disappearing once the card is no longer visible.
 */
#include "ui/offers/HouseAdvertView.h"

#include <cmath>
#include <string>

#include "core/TimeUtil.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/services/HouseAdvertService.h"
#include "platform/ui/LocalizedText.h"
#include "services/AdsController.h"

namespace Brimvale::UI {
namespace {

const platform::TermKey kCountdownTerm{"HouseAdvertCountdown"};

// Accepts null, so optional or unresolved objects are skipped, and leaves alone an object already
// in the wanted state.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

HouseAdvertView::HouseAdvertView() {
    AddCall("OnButtonClose", &HouseAdvertView::OnButtonClose);
}

void HouseAdvertView::Configure(platform::FieldReader& fields) {
    OfferView::Configure(fields);
    // Objects, not components: each feature is a small tree of its own.
    std::vector<std::string> ids;
    fields.Field("features", ids);
    // All slots exist as null before any reference is requested, since the callbacks below write
    // by index. A slot that is never filled is skipped by SetShown.
    features_.assign(ids.size(), nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
        fields.ReferenceWith(ids[i], "features[" + std::to_string(i) + "]", "an object",
                             [this, i](platform::GameObject& object) {
                                 features_[i] = &object;
                                 return true;
                             });
    }
    fields.Reference("countdown", countdown_);
    fields.Reference("countdownText", countdownText_);
    fields.Reference("closeButton", closeButton_);
}

platform::HouseAdvertService* HouseAdvertView::Service() {
    auto* ads = Controllers::Project::AdsController::Instance();
    // Null when either the ads controller or its house advert is missing; callers must test for
    // it.
    return ads != nullptr ? ads->HouseAdvert() : nullptr;
}

bool HouseAdvertView::OfferShown() const {
    const platform::HouseAdvertService* house = Service();
    return house != nullptr && house->Card().visible;
}

void HouseAdvertView::Refresh() {
    const platform::HouseAdvertService* house = Service();
    if (house == nullptr) {
        return;
    }
    const platform::HouseAdvertCard& card = house->Card();
    for (size_t i = 0; i < features_.size(); ++i) {
        // The card's number wraps around the list: with three features, number 7 shows index 1. An
        // empty list never enters the loop, so there is no division by zero.
        SetShown(features_[i],
                 static_cast<int>(i) == card.feature % static_cast<int>(features_.size()));
    }
    SetShown(countdown_, card.secondsLeft > 0);
    // Rounding up keeps the text from reading zero while time remains: 4.2 seconds shows as 5, and
    // 0.2 as 1.
    ShowText(countdownText_,
             TextOf(kCountdownTerm,
                    {Utils::TimeUtil::GetMinutesAndSecondsFormat(std::ceil(card.secondsLeft))}));
    SetShown(closeButton_, card.closeOffered);
}

void HouseAdvertView::OnButtonClose() {
    if (platform::HouseAdvertService* house = Service()) {
        house->PressClose();
    }
}

}  // namespace Brimvale::UI
