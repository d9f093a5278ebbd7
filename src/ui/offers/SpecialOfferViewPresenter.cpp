/*
 * Holds one offer of a single bonus kind, from the moment it is shown until it is accepted or
 * closed. Show builds the text and raises shown_; a rewarded advert or Close lowers it and
 * restarts the timer of the kind's icon. The view reads the text and shown_, while buttons call in
 * by name through Call. bonusType_ is set in Configure and picks the text, the analytics source
 * and the bonus to activate.
 */
#include "ui/offers/SpecialOfferViewPresenter.h"

#include <fmt/format.h>

#include <string>

#include "agents/SpecialBonusEvent.h"
#include "agents/special/MeteorController.h"
#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/TimeUtil.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"

namespace Brimvale::UI {

using Controllers::SpecialBonusController;
using Controllers::SpecialBonusEvent;
using Controllers::SpecialBonusItemData;
using Utils::Extensions;

namespace {

const platform::TermKey kMeteorTerm{"ExtraCustomersViewBonus"};
const platform::TermKey kVipTerm{"VipViewBonus"};
const platform::TermKey kFastProgressTerm{"FastProgressViewDescription"};
const platform::TermKey kInstantEntryTerm{"InstantEntryViewDescription"};

}  // namespace

SpecialOfferViewPresenter::SpecialOfferViewPresenter()
    : advert_(AnalyticsAdsEventType::ExtraCustomersView) {}

void SpecialOfferViewPresenter::Configure(platform::FieldReader& fields) {
    std::string name;
    fields.Field("bonusType", name);
    const std::optional<SpecialBonusType> type = SpecialBonusTypeFromName(name);
    // None is refused as well as an unknown name, since the offer needs a real kind.
    if (!type || *type == SpecialBonusType::None) {
        fields.Fail("bonusType",
                    "expected Meteor, Vip, InstantEntrance or FastProgress, not \"" + name + "\"");
    }
    bonusType_ = *type;
    advert_.SetSource(SourceOf(bonusType_));
}

// Goes through the presenters the engine finds and returns the first of the kind; null without an
// engine or a match.
SpecialOfferViewPresenter* SpecialOfferViewPresenter::Find(SpecialBonusType type) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    for (SpecialOfferViewPresenter* presenter :
         engine->FindObjectsByType<SpecialOfferViewPresenter>()) {
        if (presenter->bonusType_ == type) {
            return presenter;
        }
    }
    return nullptr;
}

AnalyticsAdsEventType SpecialOfferViewPresenter::SourceOf(SpecialBonusType type) {
    switch (type) {
        case SpecialBonusType::Vip:
            return AnalyticsAdsEventType::VipView;
        case SpecialBonusType::FastProgress:
            return AnalyticsAdsEventType::FastProgressView;
        case SpecialBonusType::InstantEntrance:
            return AnalyticsAdsEventType::InstantEntryView;
        // Meteor lands here, and so does None.
        default:
            return AnalyticsAdsEventType::ExtraCustomersView;
    }
}

const char* SpecialOfferViewPresenter::ViewName(SpecialBonusType type) {
    // Takes the name from the analytics source, so Vip yields the name of
    // AnalyticsAdsEventType::VipView.
    return AnalyticsAdsEventTypeName(SourceOf(type)).data();
}

void SpecialOfferViewPresenter::Show() {
    const SpecialBonusController* bonuses = SpecialBonusController::Instance();
    const SpecialBonusItemData* data =
        bonuses != nullptr ? bonuses->GetSpecialBonusDataByType(bonusType_) : nullptr;
    const float duration = data != nullptr ? data->GetBonusDurationTime() : 0.0f;
    switch (bonusType_) {
        case SpecialBonusType::Meteor: {
            MeteorController* meteor = MeteorController::Instance();
            if (meteor != nullptr) {
                // Called before CustomersCountToSpawn() is read, so the text announces the count
                // in force after this call.
                meteor->RandomCustomersCount();
            }
            text_ =
                TextOf(kMeteorTerm,
                       {std::to_string(meteor != nullptr ? meteor->CustomersCountToSpawn() : 0)});
            break;
        }
        case SpecialBonusType::Vip:
            text_ = TextOf(
                kVipTerm,
                {Extensions::ToMoneyString(bonuses != nullptr ? bonuses->GetVipReward() : 0)});
            break;
        case SpecialBonusType::FastProgress:
            // The arguments go in order, the multiplier and then the duration; without a
            // controller they fall back to 1 and 0.
            text_ = TextOf(
                kFastProgressTerm,
                {fmt::format("{}",
                             bonuses != nullptr ? bonuses->CachedFastProgressMultiplier() : 1.0f),
                 Utils::TimeUtil::GetMinutesAndSecondsFormat(duration)});
            break;
        default:
            text_ =
                TextOf(kInstantEntryTerm, {Utils::TimeUtil::GetMinutesAndSecondsFormat(duration)});
            break;
    }
    // Read once per Show, like the text, so the label does not change while the offer is up.
    advertFree_ = RewardedOffer::IsFree();
    shown_ = true;
}

bool SpecialOfferViewPresenter::Accept() {
    if (!shown_) {
        return false;
    }
    // The offer stays shown until the reward; the reference lets the callback notice that the
    // presenter is gone by then.
    platform::Ref<SpecialOfferViewPresenter> self(this);
    return advert_.Request([self] {
        if (!self || !self->shown_) {
            return;
        }
        // Lowered before the event, so a listener already sees the offer as ended and a second
        // reward would find nothing to grant.
        self->shown_ = false;
        EventsController::TriggerEvent(SpecialBonusEvent::RequestActivateSpecialBonus,
                                       self->bonusType_);
        self->RestartIcon();
    });
}

void SpecialOfferViewPresenter::Close() {
    // A repeated call, or one after the reward, must not restart the icon timer again.
    if (shown_) {
        shown_ = false;
        RestartIcon();
    }
}

// These names must match the ones handled in Call, which ignores others.
bool SpecialOfferViewPresenter::HasCall(std::string_view method) const {
    return method == "OnButtonAccept" || method == "OnButtonClose";
}

void SpecialOfferViewPresenter::Call(std::string_view method) {
    if (method == "OnButtonAccept") {
        Accept();
    } else if (method == "OnButtonClose") {
        Close();
    }
}

void SpecialOfferViewPresenter::RestartIcon() const {
    if (SpecialBonusController* bonuses = SpecialBonusController::Instance()) {
        bonuses->HideIconAndRestartTimer(bonusType_);
    }
}

}  // namespace Brimvale::UI
