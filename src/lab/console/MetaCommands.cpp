/*
 * Lets the console list and raise the two kinds of permanent upgrade, epic upgrades and boosters,
 * through the same controllers that hold them. A command looks up its controller, turns the typed
 * names into enum values, finds the one upgrade meant and checks its level and the diamonds before
 * asking the controller to raise it. The checks must come first, because each refusal is a
 * CommandError thrown while nothing has changed yet. Answers are built after the change from the
 * live objects, so they show the new level, price and bonus with the diamonds left. No state is
 * kept here between commands.
 */
#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>

#include "data/BoosterData.h"
#include "data/BoosterDataCollection.h"
#include "data/EpicUpgradeData.h"
#include "data/EpicUpgradeDataCollection.h"
#include "data/EpicUpgradeDataManager.h"
#include "data/EpicUpgradeType.h"
#include "data/SectionType.h"
#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "meta/BoostersController.h"
#include "meta/EpicUpgradesController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::Booster;
using Controllers::Gameplay::BoostersController;
using Controllers::Gameplay::EpicUpgrade;
using Controllers::Gameplay::EpicUpgradesController;
using Controllers::Gameplay::GameController;
using nlohmann::ordered_json;

constexpr const char* kEpicUsage =
    "epic <list | upgrade <EpicUpgradeType> [SectionType] | grant <EpicUpgradeType> "
    "[SectionType]>";
constexpr const char* kBoosterUsage =
    "booster <list | upgrade <SectionType> <Profit|Discount|Speed>>";

// A 32-bit bonus as the decimal it was authored as (0.15, not 0.15000000596).
double Readable(float value) {
    // Writes the shortest text that gives back the same float, then reads that text as a double.
    // For 0.15f the text is "0.15" and the result is the double nearest to 0.15, where a plain
    // widening would show the float's error. The buffer has no terminating zero, so the end
    // pointer from to_chars must bound the reading.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

// This and the two lookups below turn a controller that doesn't exist yet into a readable error,
// so the commands work with references and need no null checks. The lookup is repeated for each
// command, which lets the commands be registered before the controllers exist.
GameController& Wallet() {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        throw CommandError("the wallet is not loaded yet");
    }
    return *wallet;
}

EpicUpgradesController& EpicUpgrades() {
    EpicUpgradesController* controller = EpicUpgradesController::Instance();
    if (controller == nullptr) {
        throw CommandError("the epic upgrades are not loaded yet");
    }
    return *controller;
}

BoostersController& Boosters() {
    BoostersController* controller = BoostersController::Instance();
    if (controller == nullptr) {
        throw CommandError("the boosters are not loaded yet");
    }
    return *controller;
}

Data::SectionType ParseSectionType(const std::string& text) {
    const std::optional<Data::SectionType> type = Data::SectionTypeFromName(text);
    // None is a valid enum value but names no section, so it is refused like an unknown name.
    if (!type || *type == Data::SectionType::None) {
        throw CommandError("unknown section type \"" + text + "\"");
    }
    return *type;
}

ordered_json EpicUpgradeJson(const EpicUpgradesController& controller, const EpicUpgrade& upgrade) {
    const Data::EpicUpgradeData& data = upgrade.Data();
    ordered_json item = {
        {"type", Data::EpicUpgradeTypeName(data.epicUpgradeType)},
        {"group", Data::EpicUpgradeGroupTypeName(data.epicUpgradeGroupType)},
        {"level", upgrade.Level()},
        {"maxLevel", data.maxLevel},
        // Grant-only upgrades are never sold.
        {"price",
         data.isGrantOnly ? ordered_json() : ordered_json(controller.GetUpgradePrice(&upgrade))},
        {"bonus", data.bonusValue != nullptr
                      ? ordered_json(Readable(controller.GetCurrentBonusValue(&upgrade)))
                      : ordered_json()},
        {"grantOnly", data.isGrantOnly},
        {"onSale", !data.isGrantOnly && data.isVisibleInEpicUpgradeView}};
    // Manager data is a derived type that adds the section. The cast gives null for other
    // upgrades, which then have no `sectionType` key at all.
    if (const auto* manager = dynamic_cast<const Data::EpicUpgradeDataManager*>(&data)) {
        item["sectionType"] = Data::SectionTypeName(manager->sectionType);
    }
    return item;
}

ordered_json BoosterJson(const BoostersController& controller, const Booster& booster) {
    const Data::BoosterData& data = booster.Data();
    return {{"sectionType", Data::SectionTypeName(data.sectionType)},
            {"boosterType", Data::BoosterTypeName(data.boosterType)},
            {"level", booster.Level()},
            {"maxLevel", data.maxLevel},
            {"price", controller.GetUpgradePrice(&booster)},
            {"bonus", Readable(controller.GetBonusMultiplier(&booster))}};
}

// The upgrade named by "<EpicUpgradeType> [SectionType]" from `first` on; managers are one per
// section, so naming one needs the section whenever there are several.
EpicUpgrade& FindEpicUpgrade(const EpicUpgradesController& controller, const Arguments& arguments,
                             size_t first) {
    // Needs an argument at `first`; the caller's count check guarantees it.
    const std::string& typeName = arguments[first];
    const std::optional<Data::EpicUpgradeType> type = Data::EpicUpgradeTypeFromName(typeName);
    if (!type || *type == Data::EpicUpgradeType::None) {
        throw CommandError("unknown epic upgrade type \"" + typeName + "\"");
    }
    const Data::EpicUpgradeDataCollection* collection = controller.epicUpgradeDataCollection();
    // An empty list with data in the collection means the upgrades are still to be built, so the
    // error says to wait. If the collection is missing or empty too, the search goes on and ends
    // in the "there is no" errors below.
    if (controller.upgradesList().empty() && collection != nullptr &&
        !collection->epicUpgradeDatas.empty()) {
        throw CommandError("the epic upgrades are built once the resort has loaded");
    }
    // With `epic upgrade Manager Bricks`, `first` is 1 and there are 3 arguments. As 3 is above 2,
    // the section is read from index 2.
    if (arguments.size() > first + 1) {
        // Refused and not ignored, so a stray section can't make the caller believe that a shared
        // upgrade was raised for one section.
        if (*type != Data::EpicUpgradeType::Manager) {
            throw CommandError("only Manager upgrades are named with a section type");
        }
        const Data::SectionType section = ParseSectionType(arguments[first + 1]);
        EpicUpgrade* manager = controller.GetManagerEpicUpgradeBySectionType(section);
        if (manager == nullptr) {
            throw CommandError("there is no Manager upgrade for " +
                               std::string(Data::SectionTypeName(section)));
        }
        return *manager;
    }
    if (*type == Data::EpicUpgradeType::Manager) {
        // Looking up by type can return just one manager, which would be an arbitrary choice among
        // several. The count lets the short form through when there is no more than one, and asks
        // for the section otherwise.
        int managers = 0;
        for (const auto& upgrade : controller.upgradesList()) {
            managers += upgrade->Data().epicUpgradeType == Data::EpicUpgradeType::Manager ? 1 : 0;
        }
        if (managers > 1) {
            throw CommandError(
                "there is one Manager upgrade per section: name the section, as in \"epic "
                "upgrade Manager Bricks\"");
        }
    }
    EpicUpgrade* upgrade = controller.GetEpicUpgradeByType(*type);
    if (upgrade == nullptr) {
        throw CommandError("there is no " + typeName + " upgrade");
    }
    return *upgrade;
}

// Names an upgrade in the form the command takes it, such as "Manager Bricks", so an error shows
// exactly which one is meant.
std::string EpicUpgradeLabel(const EpicUpgrade& upgrade) {
    std::string label(Data::EpicUpgradeTypeName(upgrade.Data().epicUpgradeType));
    if (const auto* manager = dynamic_cast<const Data::EpicUpgradeDataManager*>(&upgrade.Data())) {
        label.append(" ").append(Data::SectionTypeName(manager->sectionType));
    }
    return label;
}

ordered_json EpicCommand(const Arguments& arguments) {
    if (arguments.empty()) {
        throw CommandError(std::string("usage: ") + kEpicUsage);
    }
    EpicUpgradesController& controller = EpicUpgrades();
    const std::string& action = arguments[0];
    if (action == "list") {
        Console::ExpectCount(arguments, 1, 1, kEpicUsage);
        ordered_json list = ordered_json::array();
        for (const auto& upgrade : controller.upgradesList()) {
            list.push_back(EpicUpgradeJson(controller, *upgrade));
        }
        return ordered_json{{"epic", std::move(list)}};
    }
    // The action is checked before the count, and before the type is looked up, so a mistyped
    // action gets the usage text and not an error about its arguments.
    if (action != "upgrade" && action != "grant") {
        throw CommandError(std::string("usage: ") + kEpicUsage);
    }
    Console::ExpectCount(arguments, 2, 3, kEpicUsage);
    EpicUpgrade& upgrade = FindEpicUpgrade(controller, arguments, 1);
    const std::string label = EpicUpgradeLabel(upgrade);
    // Holds for grants as well as purchases: neither may go past the top level.
    if (controller.HasMaxLevel(&upgrade)) {
        throw CommandError(label + " is at its maximum level");
    }
    // Fetched for grants too, because the answer reports the diamonds. A missing wallet thus stops
    // the command before the upgrade and not after it.
    GameController& wallet = Wallet();
    // A grant skips the three tests below: it may raise grant-only and hidden upgrades, and it
    // needs no diamonds.
    if (action == "upgrade") {
        if (upgrade.Data().isGrantOnly) {
            throw CommandError(label + " is only granted, never bought");
        }
        // The list offers only what it shows.
        if (!upgrade.Data().isVisibleInEpicUpgradeView) {
            throw CommandError(label + " is not offered for sale");
        }
        const int32_t price = controller.GetUpgradePrice(&upgrade);
        // Tested here so that the error can name both the price and the balance. The balance is
        // cut to a whole number for the message, so 4.9 reads as 4.
        if (!wallet.HasDiamonds(price)) {
            throw CommandError(label + " costs " + std::to_string(price) +
                               " diamonds; the wallet holds " +
                               std::to_string(static_cast<long long>(wallet.Diamonds())));
        }
    }
    // The flag is true for a purchase and false for a grant, which is how the controller tells the
    // two apart.
    controller.Upgrade(&upgrade, action == "upgrade");
    return ordered_json{{"upgrade", EpicUpgradeJson(controller, upgrade)},
                        {"diamonds", wallet.Diamonds()}};
}

ordered_json BoosterCommand(const Arguments& arguments) {
    if (arguments.empty()) {
        throw CommandError(std::string("usage: ") + kBoosterUsage);
    }
    BoostersController& controller = Boosters();
    const std::string& action = arguments[0];
    if (action == "list") {
        Console::ExpectCount(arguments, 1, 1, kBoosterUsage);
        ordered_json list = ordered_json::array();
        for (const auto& booster : controller.boostersList()) {
            list.push_back(BoosterJson(controller, *booster));
        }
        return ordered_json{{"boosters", std::move(list)}};
    }
    if (action != "upgrade") {
        throw CommandError(std::string("usage: ") + kBoosterUsage);
    }
    Console::ExpectCount(arguments, 3, 3, kBoosterUsage);
    // Both names are resolved before the search, so a misspelt section or type gets its own error
    // and not "there is no booster".
    const Data::SectionType section = ParseSectionType(arguments[1]);
    const std::optional<Data::BoosterType> type = Data::BoosterTypeFromName(arguments[2]);
    if (!type || *type == Data::BoosterType::None) {
        throw CommandError("unknown booster type \"" + arguments[2] + "\"");
    }
    Booster* booster = controller.GetBooster(section, *type);
    // Built from the words as typed, for example "Profit booster of Bricks". It doesn't touch the
    // booster, so it can be made before the null check.
    const std::string label = arguments[2] + " booster of " + arguments[1];
    if (booster == nullptr) {
        throw CommandError("there is no " + label);
    }
    // Comes after the null check, since the controller is handed the booster itself.
    if (controller.HasMaxLevel(booster)) {
        throw CommandError("the " + label + " is at its maximum level");
    }
    GameController& wallet = Wallet();
    const double price = controller.GetUpgradePrice(booster);
    // The last test before the change. Boosters have no grant form, so each upgrade made here has
    // to be covered by the wallet.
    if (!wallet.HasDiamonds(price)) {
        throw CommandError("the " + label + " costs " +
                           std::to_string(static_cast<long long>(price)) +
                           " diamonds; the wallet holds " +
                           std::to_string(static_cast<long long>(wallet.Diamonds())));
    }
    controller.Upgrade(booster);
    // `booster` still points to the object just raised, so the answer gives its new level and the
    // price of the next one.
    return ordered_json{{"booster", BoosterJson(controller, *booster)},
                        {"diamonds", wallet.Diamonds()}};
}

}  // namespace

void AddMetaCommands(Console& console) {
    console.Add("epic", kEpicUsage, &EpicCommand);
    console.Add("booster", kBoosterUsage, &BoosterCommand);
}

}  // namespace Brimvale
