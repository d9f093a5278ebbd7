/*
 * Drives the game's offers from the console: adverts, offline earnings, the ad campaign, the
 * special bonuses and the meteor and dragon events. A command fetches the live controller or
 * presenter, acts through the calls the views' own buttons lead to, and answers with the state
 * read back right after. Views are opened through the canvas controller where it has them, and
 * directly through the presenter otherwise, so the commands also work without a view manager.
 * `ads` sets how the next adverts behave, which then affects the commands that start one. Nothing
 * is cached here; a missing object or a refused action ends in a CommandError.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "agents/SpecialBonusType.h"
#include "agents/special/MeteorController.h"
#include "agents/special/VipController.h"
#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "meta/AdCampaignController.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/services/HouseAdvertService.h"
#include "services/AdsController.h"
#include "ui/offers/AdCampaignViewPresenter.h"
#include "ui/offers/OfflineViewPresenter.h"
#include "ui/offers/SpecialOfferViewPresenter.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::AdCampaignController;
using Controllers::SpecialBonusController;
using Controllers::SpecialBonusIcon;
using Controllers::Project::AdsController;
using nlohmann::ordered_json;
using UI::AdCampaignViewPresenter;
using UI::OfflineViewPresenter;
using UI::SpecialOfferViewPresenter;

constexpr const char* kAdsUsage =
    "ads [reward|skip|fail-load|fail-show|unavailable [delay-seconds] | close]";
constexpr const char* kOfflineUsage = "offline [collect <plain|advert|diamonds>]";
constexpr const char* kCampaignUsage = "campaign [show | watch | claim | close]";
constexpr const char* kBonusUsage = "bonus [list | show <type> | accept <type> | close <type>]";

// Opens a view as its button would (its presenter fills it); false without a view manager or
// that view, which leaves the caller to ask the presenter itself.
bool OpenView(std::string_view typeName) {
    Controllers::Project::CanvasController* views =
        Controllers::Project::CanvasController::Instance();
    // Both conditions are tested before ChangeViewTo, so a false result means that nothing was
    // changed and the caller can safely take its other way in.
    if (views == nullptr || views->GetView(typeName) == nullptr) {
        return false;
    }
    views->ChangeViewTo(typeName);
    return true;
}

// Turns a pointer that may be null into a reference or a readable error. `what` starts the
// sentence, as in "the offline view is not loaded".
template <class T>
T& Loaded(T* found, const char* what) {
    if (found == nullptr) {
        throw CommandError(std::string(what) + " is not loaded");
    }
    return *found;
}

platform::HouseAdvertService& HouseAdvert() {
    // Two things can be missing, with different errors: the advert controller itself, or its house
    // advert when the adverts come from elsewhere. The `ads` commands work with the house advert
    // alone.
    platform::HouseAdvertService* house =
        Loaded(AdsController::Instance(), "the advert controller").HouseAdvert();
    if (house == nullptr) {
        throw CommandError("the adverts do not come from the house advert");
    }
    return *house;
}

ordered_json AdsState() {
    AdsController& ads = Loaded(AdsController::Instance(), "the advert controller");
    platform::HouseAdvertService& house = HouseAdvert();
    const platform::HouseAdvertCard& card = house.Card();
    ordered_json answer{
        {"state", ads.IsShowing() ? "requested"
                                  : platform::HouseAdvertService::StateName(house.CurrentState())},
        {"outcome", platform::HouseAdvertOutcomeName(house.Behaviour().outcome)},
        {"delay", house.Behaviour().delaySeconds},
        {"shown", house.ShownCount()},
        {"rewarded", house.RewardedCount()}};
    // The card's fields are added just while it is on screen, so a script can test for the key to
    // learn whether there is a card.
    if (card.visible) {
        answer["card"] = {{"feature", card.feature},
                          {"secondsLeft", card.secondsLeft},
                          {"closeOffered", card.closeOffered}};
    }
    return answer;
}

ordered_json AdsCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 2, kAdsUsage);
    if (arguments.empty()) {
        return AdsState();
    }
    platform::HouseAdvertService& house = HouseAdvert();
    // `close` presses a button and is no outcome, so it is handled before the outcome names. The
    // second count check refuses a delay after it, which the wider check above lets through.
    if (arguments[0] == "close") {
        Console::ExpectCount(arguments, 1, 1, kAdsUsage);
        // The press can be refused, as the card doesn't offer its close button at all times;
        // `closeOffered` in the state tells when it does.
        if (!house.PressClose()) {
            throw CommandError("the house advert offers no close button now");
        }
        return AdsState();
    }
    const auto outcome = platform::HouseAdvertOutcomeFromName(arguments[0]);
    if (!outcome) {
        throw CommandError(std::string("usage: ") + kAdsUsage);
    }
    // Starts from the current behaviour, so what isn't named stays. After `ads skip 2`, a plain
    // `ads reward` changes the outcome and keeps the delay of 2 seconds.
    platform::HouseAdvertBehaviour behaviour = house.Behaviour();
    behaviour.outcome = *outcome;
    if (arguments.size() == 2) {
        behaviour.delaySeconds =
            static_cast<float>(Console::NonNegativeNumber(arguments, 1, "delay-seconds"));
    }
    house.SetBehaviour(behaviour);
    return AdsState();
}

ordered_json OfflineState(const OfflineViewPresenter& view) {
    ordered_json answer{{"timeAway", view.offlineTime()},
                        {"amount", view.savedMoney()},
                        {"cap", view.Cap()},
                        {"shown", view.IsShown()}};
    // The option amounts and texts are read just while the view is shown. When it is hidden the
    // answer has the four basic fields alone.
    if (view.IsShown()) {
        answer["paidTime"] = view.PaidTime();
        answer["amountAdvert"] = view.savedMoneyAd();
        answer["amountDiamonds"] = view.savedMoneyDiamonds();
        answer["managerOwned"] = view.offlineManagerPurchased();
        answer["advertInteractable"] = view.advertButton().Interactable();
        answer["texts"] = {{"money", view.MoneyText()},
                           {"absence", ToJson(view.AbsenceText())},
                           {"advert", ToJson(view.AdvertOptionText())},
                           {"diamonds", ToJson(view.DiamondOptionText())}};
    }
    return answer;
}

ordered_json OfflineCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 2, kOfflineUsage);
    OfflineViewPresenter& view = Loaded(OfflineViewPresenter::Instance(), "the offline view");
    if (arguments.empty()) {
        return OfflineState(view);
    }
    // The count check allows one argument, but no form has exactly one, so `offline collect`
    // without a way ends here with the usage text.
    if (arguments[0] != "collect" || arguments.size() != 2) {
        throw CommandError(std::string("usage: ") + kOfflineUsage);
    }
    // Collecting acts on the amounts on offer in the view, so it must be open; unlike `campaign
    // watch`, this command doesn't open it.
    if (!view.IsShown()) {
        throw CommandError("the offline view is not shown");
    }
    const std::string& way = arguments[1];
    if (way == "plain") {
        // Plain collecting has no call of its own: closing the view is how the player takes the
        // basic amount.
        view.Close();
    } else if (way == "advert") {
        // False means the request couldn't be made. True doesn't say that the advert has finished,
        // so the answer may still show the state before its reward.
        if (!view.CollectWithAdvert()) {
            throw CommandError("there is no advert controller");
        }
    } else if (way == "diamonds") {
        if (!view.CollectWithDiamonds()) {
            throw CommandError("the diamonds cannot be paid");
        }
    } else {
        throw CommandError(std::string("usage: ") + kOfflineUsage);
    }
    // Read after the action, so `shown` tells whether the view has closed. The wallet's figures
    // are added if there is one, and their absence is no error.
    ordered_json answer = OfflineState(view);
    if (const auto* wallet = Controllers::Gameplay::GameController::Instance()) {
        answer["money"] = wallet->Money();
        answer["diamonds"] = wallet->Diamonds();
    }
    return answer;
}

ordered_json CampaignState() {
    const AdCampaignController& campaign =
        Loaded(AdCampaignController::Instance(), "the ad campaign");
    ordered_json answer{{"remaining", campaign.CurrentBonusTimeLeft()},
                        {"count", campaign.ShowedAdCount()},
                        {"cooldown", campaign.TimeToNextReward()},
                        {"claimed", campaign.IsClaimed()},
                        {"readyToClaim", campaign.IsReadyToClaim()},
                        {"multiplier", campaign.GetCampaignProfitBonusMultiplier()},
                        {"cap", campaign.MaxBonusTime()}};
    // The view is optional here, in contrast to the campaign itself: without a presenter the
    // numbers are still given and `shown` is left out.
    if (const AdCampaignViewPresenter* view = AdCampaignViewPresenter::Instance()) {
        answer["shown"] = view->IsShown();
        if (view->IsShown()) {
            answer["view"] = {{"fill", view->Fill()},
                              {"rewardButton", view->RewardButtonShown()},
                              {"comeBack", view->ComeBackTextShown()},
                              {"free", view->AdvertButtonIsFree()},
                              {"reward", ToJson(view->RewardText())},
                              {"bonus", ToJson(view->CurrentBonusText())},
                              {"comeBackText", ToJson(view->ComeBackText())}};
        }
    }
    return answer;
}

ordered_json CampaignCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 1, kCampaignUsage);
    if (arguments.empty()) {
        return CampaignState();
    }
    // Each action needs the presenter, so this throws before the action's name is looked at. The
    // bare `campaign` has already returned and works without it.
    AdCampaignViewPresenter& view =
        Loaded(AdCampaignViewPresenter::Instance(), "the campaign view");
    const std::string& action = arguments[0];
    // As the HUD's campaign button: the panel opens and asks its presenter.
    auto open = [&view] {
        // Three cases: a view already shown is left alone, one the canvas controller knows is
        // opened through it, and otherwise the presenter shows itself. The order matters, since
        // OpenView changes the view as part of the test.
        if (!view.IsShown() && !OpenView("AdCampaignView")) {
            view.Show();
        }
    };
    if (action == "show") {
        open();
    } else if (action == "close") {
        view.Hide();
    } else if (action == "watch") {
        // Opens the panel first, as a player has to see it before pressing its advert button.
        // `claim` below leaves the view as it is.
        open();
        if (!view.WatchAdvert()) {
            throw CommandError("there is no advert controller");
        }
    } else if (action == "claim") {
        // The presenter decides whether a reward is due; `readyToClaim` and `claimed` in the state
        // show the same without trying.
        if (!view.Claim()) {
            throw CommandError("the reward needs six adverts and is claimed once a cycle");
        }
    } else {
        throw CommandError(std::string("usage: ") + kCampaignUsage);
    }
    return CampaignState();
}

SpecialBonusType ParseBonusType(const std::string& name) {
    const auto type = SpecialBonusTypeFromName(name);
    // None is refused with the unknown names, since it stands for no bonus and has no offer view
    // to find.
    if (!type || *type == SpecialBonusType::None) {
        throw CommandError("unknown bonus type \"" + name +
                           "\"; one of Meteor, Vip, InstantEntrance, FastProgress");
    }
    return *type;
}

ordered_json OfferJson(const SpecialOfferViewPresenter& view) {
    ordered_json answer{{"view", SpecialOfferViewPresenter::ViewName(view.bonusType())},
                        {"shown", view.IsShown()}};
    // Text and button state are given while the view is open; a closed one answers with its name
    // and `shown` false.
    if (view.IsShown()) {
        answer["text"] = ToJson(view.Text());
        answer["free"] = view.AdvertButtonIsFree();
        answer["advertInteractable"] = view.advertButton().Interactable();
    }
    return answer;
}

ordered_json BonusList(const SpecialBonusController& bonuses) {
    ordered_json icons = ordered_json::array();
    for (const SpecialBonusIcon* icon : bonuses.specialIcons()) {
        icons.push_back({{"type", SpecialBonusTypeName(icon->Type())},
                         {"visible", icon->IsVisible()},
                         {"timeToShow", icon->TimeToShow()},
                         {"idleTime", icon->IdleTime()},
                         {"used", icon->PlayerUsedCount()}});
    }
    const VipController* vip = VipController::Instance();
    // An empty slot becomes null, so `slots` has two entries in a fixed order whatever is filled.
    auto slot = [](const SpecialBonusIcon* icon) {
        return icon != nullptr ? ordered_json(SpecialBonusTypeName(icon->Type())) : ordered_json();
    };
    return {{"icons", std::move(icons)},
            {"slots", {slot(bonuses.firstSlot()), slot(bonuses.secondSlot())}},
            {"fastProgressTime", bonuses.FastProgressTime()},
            {"instantEntryTime", bonuses.InstantEntryTime()},
            // The dragon's button: while the VIP icon is shown and the dragon is free.
            {"dragonButton", bonuses.IsIconVisible(SpecialBonusType::Vip) && vip != nullptr &&
                                 vip->CanUseDragon()}};
}

ordered_json BonusCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 2, kBonusUsage);
    SpecialBonusController& bonuses =
        Loaded(SpecialBonusController::Instance(), "the special bonuses");
    // A bare `bonus` and `bonus list` do the same. `bonus list Meteor` isn't caught here; it goes
    // on as an action with a type and ends in the usage error at the bottom.
    if (arguments.empty() || (arguments[0] == "list" && arguments.size() == 1)) {
        return BonusList(bonuses);
    }
    if (arguments.size() != 2) {
        throw CommandError(std::string("usage: ") + kBonusUsage);
    }
    const SpecialBonusType type = ParseBonusType(arguments[1]);
    // There is one presenter for each bonus type, so it is looked up by type and not through a
    // single instance. The type is resolved before the action, so with both misspelt the error is
    // about the type.
    SpecialOfferViewPresenter* view = SpecialOfferViewPresenter::Find(type);
    if (view == nullptr) {
        throw CommandError("there is no " + arguments[1] + " offer view");
    }
    const std::string& action = arguments[0];
    // As the icon's tap: the offer's view opens and asks its presenter.
    auto open = [view] {
        // The view's name is derived from the presenter's own type, so one helper serves all
        // bonuses. As with the campaign, an open view isn't opened again.
        if (!view->IsShown() && !OpenView(SpecialOfferViewPresenter::ViewName(view->bonusType()))) {
            view->Show();
        }
    };
    if (action == "show") {
        open();
    } else if (action == "accept") {
        // As the icon's tap and then the offer's button.
        open();
        if (!view->Accept()) {
            throw CommandError("there is no advert controller");
        }
    } else if (action == "close") {
        view->Close();
    } else {
        throw CommandError(std::string("usage: ") + kBonusUsage);
    }
    return OfferJson(*view);
}

ordered_json MeteorCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 0, "meteor");
    MeteorController* meteor = MeteorController::Instance();
    if (meteor == nullptr) {
        throw CommandError("this resort has no meteor");
    }
    // The customer count is settled before the event starts, and the answer reads it back after,
    // so the number reported belongs to this meteor.
    meteor->RandomCustomersCount();
    meteor->StartMeteorPlayable();
    return {{"started", true}, {"customers", meteor->CustomersCountToSpawn()}};
}

ordered_json VipCommand(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 0, "vip");
    VipController* vip = VipController::Instance();
    if (vip == nullptr) {
        throw CommandError("this resort has no dragon");
    }
    // A false result means the dragon couldn't start now, so the command reports it as busy and
    // doesn't queue a second visit.
    if (!vip->StartDragonComingInActions(true)) {
        throw CommandError("the dragon is busy");
    }
    return {{"started", true}};
}

}  // namespace

// Registers plain functions that hold no pointers. Each looks its objects up when called, so this
// can run before the controllers and views exist, and a reloaded one is picked up by the next
// command.
void AddOfferCommands(Console& console) {
    console.Add("ads", kAdsUsage, &AdsCommand);
    console.Add("offline", kOfflineUsage, &OfflineCommand);
    console.Add("campaign", kCampaignUsage, &CampaignCommand);
    console.Add("bonus", kBonusUsage, &BonusCommand);
    console.Add("meteor", "meteor", &MeteorCommand);
    console.Add("vip", "vip", &VipCommand);
}

}  // namespace Brimvale
