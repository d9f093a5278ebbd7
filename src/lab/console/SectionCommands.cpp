// The sections as the upgrade panels and the build list offer them: every command pays and
// orders exactly as the matching button does, and refuses what the button would not allow.

#include <nlohmann/json.hpp>

#include "data/SectionData.h"
#include "data/SectionType.h"
#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/panels/UpgradePanelPresenter.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Components::IProfitableSection;
using Components::ISeparateProgressableSection;
using Components::IStandSection;
using Components::IUniteProgressableSection;
using Components::SectionBase;
using Components::SectionLifts;
using Components::SectionParkEntrance;
using Components::SectionUniversal;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::SectionsController;
using nlohmann::ordered_json;

// An empty registry counts as not loaded, so commands report that instead of answering with an
// empty list or a missing section.
SectionsController& Registry() {
    SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr || registry->Sections().empty()) {
        throw CommandError("the resort's sections are not loaded yet");
    }
    return *registry;
}

GameController& Wallet() {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        throw CommandError("the wallet is not loaded yet");
    }
    return *wallet;
}

// Keeps two failures apart: a name that is no section type, and a valid type for which this resort
// has no section. None is refused although it is a value of the enum.
SectionBase& SectionByName(SectionsController& registry, const std::string& name) {
    const auto type = Data::SectionTypeFromName(name);
    if (!type || *type == Data::SectionType::None) {
        throw CommandError("unknown section type \"" + name + "\"");
    }
    SectionBase* section = registry.GetSectionByType<SectionBase>(*type);
    if (section == nullptr) {
        throw CommandError("this resort has no " + name + " section");
    }
    return *section;
}

// The value is evaluated before the call, even when it does not apply. Callers therefore guard the
// pointer inside the argument as well; dropping that second test would dereference null.
ordered_json OrNull(bool applies, const ordered_json& value) {
    return applies ? value : ordered_json();
}

// Finds out by casts which tracks a section has; a null pointer means that it lacks the track.
// Levels that do not apply become JSON null. Several SectionsController getters below are handed
// these pointers without a test, so they have to cope with null.
ordered_json Describe(SectionBase& section) {
    const auto* profitable = dynamic_cast<const IProfitableSection*>(&section);
    const auto* stands = dynamic_cast<const IStandSection*>(&section);
    const auto* unite = dynamic_cast<const IUniteProgressableSection*>(&section);
    const auto* separate = dynamic_cast<const ISeparateProgressableSection*>(&section);
    const auto* lifts = dynamic_cast<const SectionLifts*>(&section);

    ordered_json processingLevels = ordered_json::array();
    ordered_json processingTimes = ordered_json::array();
    ordered_json processingPrices = ordered_json::array();
    ordered_json processingMax = ordered_json::array();
    if (separate != nullptr) {
        // Only bought stands are listed: a stands level of 3 gives entries for stands 0, 1 and 2.
        // ProcessingLevels must hold at least that many values, as the index is not checked.
        const int standCount = stands != nullptr ? stands->StandsLevel() : 0;
        for (int stand = 0; stand < standCount; ++stand) {
            processingLevels.push_back(separate->ProcessingLevels()[static_cast<size_t>(stand)]);
            processingTimes.push_back(SectionsController::GetProcessingTime(separate, stand));
            processingPrices.push_back(
                SectionsController::GetProcessingUpgradePrice(separate, stand));
            processingMax.push_back(SectionsController::HasMaxProcessingLevel(separate, stand));
        }
    }

    ordered_json entry;
    entry["type"] = std::string(Data::SectionTypeName(section.Type()));
    entry["bought"] = section.IsBought();
    entry["profitLevel"] =
        OrNull(profitable != nullptr, profitable ? profitable->ProfitLevel() : 0);
    entry["standsLevel"] = OrNull(stands != nullptr, stands ? stands->StandsLevel() : 0);
    // The key itself differs: "processingLevels" is an array with one value per stand,
    // "processingLevel" a single number or null. Readers can tell the two kinds of section apart
    // by it.
    if (separate != nullptr) {
        entry["processingLevels"] = processingLevels;
    } else {
        entry["processingLevel"] = OrNull(unite != nullptr, unite ? unite->ProcessingLevel() : 0);
    }
    entry["queueLevel"] = OrNull(lifts != nullptr, lifts ? lifts->QueueLevel() : 0);
    entry["profit"] = SectionsController::GetProfit(profitable);
    // Here the key stays the same and only its value changes, from an array per stand to one
    // number, with -1 where the section has no processing.
    if (separate != nullptr) {
        entry["processingTime"] = processingTimes;
    } else {
        entry["processingTime"] =
            unite != nullptr ? SectionsController::GetProcessingTime(unite) : -1.0f;
    }
    entry["earnPerSecond"] = profitable != nullptr ? profitable->GetEarnPerSecond() : 0.0;

    // The lifts have a price function of their own for stands, so they are tested first; the
    // Upgrade command makes the same choice and must stay in step, or the price shown would differ
    // from the one checked.
    const double standsPrice = lifts != nullptr
                                   ? SectionsController::GetLiftsStandUpgradePrice(lifts)
                                   : SectionsController::GetStandsUpgradePrice(stands);
    ordered_json prices;
    prices["profit"] = SectionsController::GetProfitUpgradeCost(profitable);
    prices["stands"] = standsPrice;
    prices["processing"] = separate != nullptr
                               ? processingPrices
                               : ordered_json(SectionsController::GetProcessingUpgradePrice(unite));
    // -1 marks a price that does not apply, which fits ExpectAffordable, where a negative price is
    // refused.
    prices["queue"] =
        lifts != nullptr ? SectionsController::GetLiftsQueueUpgradePrice(lifts) : -1.0;
    entry["prices"] = std::move(prices);

    ordered_json max;
    max["profit"] = SectionsController::HasMaxLevel(profitable);
    max["stands"] = SectionsController::HasMaxStandsLevel(stands);
    max["processing"] = separate != nullptr
                            ? processingMax
                            : ordered_json(SectionsController::HasMaxProcessingLevel(unite));
    // The null test comes first so that the getter is called for lifts only; other sections report
    // false.
    max["queue"] = lifts != nullptr && SectionsController::HasMaxLiftsQueueLevel(lifts);
    entry["max"] = std::move(max);
    return entry;
}

// The sign is tested before the wallet: a price of -1 is below any balance of zero or more and
// could otherwise pass as affordable. A price of 0 goes on to the wallet check.
void ExpectAffordable(const GameController& wallet, double price, const std::string& what) {
    if (price < 0) {
        throw CommandError(what + " does not apply");
    }
    if (!wallet.HasMoney(price)) {
        throw CommandError(what + " costs " + std::to_string(price) +
                           ", more than the wallet holds");
    }
}

// The track's button on the section's panel, as freshly opened: the panel's own order of
// upgrading and charging the shown price.
void PressPanel(SectionBase& section, UI::UpgradeTrack track, int stand = -1) {
    UI::UpgradePanelPresenter panel;
    // The section has to be set before Refresh, and both come before Press. The presenter is new
    // for each call, so nothing carries over from an earlier section. Tracks without separate
    // stands leave the stand at -1.
    panel.SetSection(&section);
    panel.Refresh();
    if (!panel.Press(track, stand)) {
        throw CommandError("that button is not on the panel of this section");
    }
}

// Settles first which section is meant and whether its panel may be used, then goes to the branch
// for the track. Each branch checks that the track exists, that it is below its maximum and that
// the wallet covers the price, and only then presses the button. This function takes no money
// itself, so the checks must stay ahead of PressPanel.
ordered_json Upgrade(const Arguments& arguments) {
    Console::ExpectCount(arguments, 2, 3,
                         "upgrade <profit|stands|processing|queue> <SectionType> [standIndex]");
    SectionsController& registry = Registry();
    GameController& wallet = Wallet();
    SectionBase& section = SectionByName(registry, arguments[1]);
    const std::string& track = arguments[0];
    auto* lifts = dynamic_cast<SectionLifts*>(&section);
    auto* separate = dynamic_cast<ISeparateProgressableSection*>(&section);
    // A stand index is needed only for the processing track of a section whose stands are upgraded
    // one by one. In every other case a third argument is refused instead of being silently
    // ignored.
    const bool needsStand = track == "processing" && separate != nullptr;
    if (arguments.size() == 3 && !needsStand) {
        throw CommandError("only the park entrance's processing takes a stand index");
    }
    // The upgrade panels open only for bought sections; the lifts' stands button buys them.
    const bool buysLifts = lifts != nullptr && !lifts->IsBought() && track == "stands";
    // Lifts that are not bought get through for the stands track alone; asking for their profit or
    // queue ends here with "is not bought yet".
    if (!section.IsBought() && !buysLifts) {
        throw CommandError(arguments[1] + " is not bought yet");
    }

    if (track == "profit") {
        auto* profitable = dynamic_cast<IProfitableSection*>(&section);
        if (profitable == nullptr) {
            throw CommandError(arguments[1] + " has no profit track");
        }
        if (SectionsController::HasMaxLevel(profitable)) {
            throw CommandError("the profit of " + arguments[1] + " is at its maximum level");
        }
        const double price = SectionsController::GetProfitUpgradeCost(profitable);
        ExpectAffordable(wallet, price, "the profit upgrade");
        PressPanel(section, UI::UpgradeTrack::Profit);
    } else if (track == "stands") {
        auto* stands = dynamic_cast<IStandSection*>(&section);
        if (stands == nullptr) {
            throw CommandError(arguments[1] + " has no stands track");
        }
        // The first press on unbought lifts is a purchase, so it is checked against the section's
        // buy price and not the stands upgrade price, and the maximum level is not asked for.
        if (buysLifts) {
            const double price = section.Data()->buyPrice;
            ExpectAffordable(wallet, price, "buying the lifts");
            PressPanel(section, UI::UpgradeTrack::Stands);
        } else {
            if (SectionsController::HasMaxStandsLevel(stands)) {
                throw CommandError("the stands of " + arguments[1] + " are at their maximum");
            }
            // Must pick the same price function as Describe does, so that the amount checked is
            // the one listed under "prices".
            const double price = lifts != nullptr
                                     ? SectionsController::GetLiftsStandUpgradePrice(lifts)
                                     : SectionsController::GetStandsUpgradePrice(stands);
            ExpectAffordable(wallet, price, "the stands upgrade");
            PressPanel(section, UI::UpgradeTrack::Stands);
        }
    } else if (track == "processing") {
        // Sections with separate stands are handled first, with the index passed on to the level
        // check, the price and the press alike; the others share one processing level for all
        // their stands.
        if (separate != nullptr) {
            // The index may be left out as far as the count check at the top is concerned, so its
            // presence is tested here before arguments[2] is read.
            if (arguments.size() != 3) {
                throw CommandError("the park entrance's processing needs a stand index");
            }
            const int64_t stand = Console::Integer(arguments, 2, "the stand index");
            auto* stands = dynamic_cast<IStandSection*>(&section);
            // The range is checked on the 64-bit value, before it is narrowed to int. Otherwise
            // 4294967296 would typically wrap to 0 and upgrade the first stand. With a stands
            // level of 3, the indexes 0 to 2 pass.
            if (stand < 0 || stands == nullptr || stand >= stands->StandsLevel()) {
                throw CommandError("stand " + arguments[2] + " is not bought");
            }
            const int index = static_cast<int>(stand);
            if (SectionsController::HasMaxProcessingLevel(separate, index)) {
                throw CommandError("the processing of that stand is at its maximum level");
            }
            const double price = SectionsController::GetProcessingUpgradePrice(separate, index);
            ExpectAffordable(wallet, price, "the processing upgrade");
            PressPanel(section, UI::UpgradeTrack::Processing, index);
        } else {
            auto* unite = dynamic_cast<IUniteProgressableSection*>(&section);
            if (unite == nullptr) {
                throw CommandError(arguments[1] + " has no processing track");
            }
            if (SectionsController::HasMaxProcessingLevel(unite)) {
                throw CommandError("the processing of " + arguments[1] +
                                   " is at its maximum level");
            }
            const double price = SectionsController::GetProcessingUpgradePrice(unite);
            ExpectAffordable(wallet, price, "the processing upgrade");
            PressPanel(section, UI::UpgradeTrack::Processing);
        }
    } else if (track == "queue") {
        // Of all the tracks, this one is tied to the lifts' own class and not to an interface, so
        // the cast made at the top decides whether it exists.
        if (lifts == nullptr) {
            throw CommandError("only the lifts have a queue track");
        }
        if (SectionsController::HasMaxLiftsQueueLevel(lifts)) {
            throw CommandError("the lifts' queue is at its maximum level");
        }
        const double price = SectionsController::GetLiftsQueueUpgradePrice(lifts);
        ExpectAffordable(wallet, price, "the queue upgrade");
        PressPanel(section, UI::UpgradeTrack::Queue);
    } else {
        // An unknown track is noticed only here, after the section checks, so a wrong section name
        // or an unbought section is reported first. The same usage text stands in the count check
        // above and in the registration below; the three have to change together.
        throw CommandError(
            "usage: upgrade <profit|stands|processing|queue> <SectionType> [standIndex]");
    }
    // Described after the press, so levels, prices and maximum flags show what the next upgrade
    // would be, and "money" is what remains.
    ordered_json answer = Describe(section);
    answer["money"] = wallet.Money();
    return answer;
}

}  // namespace

void AddSectionCommands(Console& console) {
    console.Add("sections", "sections", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "sections");
        SectionsController& registry = Registry();
        ordered_json list = ordered_json::array();
        // The list follows the order of SectionsSorted and includes sections not bought yet, which
        // carry "bought" as false.
        for (SectionBase* section : registry.SectionsSorted()) {
            list.push_back(Describe(*section));
        }
        return ordered_json{{"sections", std::move(list)}};
    });
    console.Add("buy", "buy <SectionType>", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "buy <SectionType>");
        SectionsController& registry = Registry();
        GameController& wallet = Wallet();
        SectionBase& section = SectionByName(registry, arguments[0]);
        // Tested before the price, because on bought lifts the stands button pressed below would
        // be an upgrade and not a purchase.
        if (section.IsBought()) {
            throw CommandError(arguments[0] + " is already bought");
        }
        const double price = section.Data()->buyPrice;
        // Runs before either kind of button is pressed, so a purchase beyond the wallet ends with
        // an error that names the cost.
        ExpectAffordable(wallet, price, "buying " + arguments[0]);
        // The lifts are bought with their panel's stands button, the rest from the build list.
        if (dynamic_cast<SectionLifts*>(&section) != nullptr) {
            PressPanel(section, UI::UpgradeTrack::Stands);
        } else {
            UI::BuildRowPresenter::Press(section);
        }
        // The same entry that "sections" gives, read after the purchase, so the caller sees the
        // new state without a second command.
        ordered_json answer = Describe(section);
        answer["money"] = wallet.Money();
        return answer;
    });
    console.Add("upgrade", "upgrade <profit|stands|processing|queue> <SectionType> [standIndex]",
                Upgrade);
    console.Add("earnings", "earnings", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "earnings");
        const SectionsController& registry = Registry();
        // Both figures are asked for with SectionType::None, so no single section is named in the
        // request.
        return ordered_json{
            {"perSecond", registry.GetMoneyEarningsPerSecond(Data::SectionType::None)},
            {"perMinute", registry.GetMoneyEarningsPerMinute(Data::SectionType::None)}};
    });
}

}  // namespace Brimvale
