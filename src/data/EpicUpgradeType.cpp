/*
 * Translates the upgrade, group and booster enumerations to and from the names used in content.
 * Each enumeration has one table that serves both directions, searched from the top by NameOf and
 * ValueOf. Names must match exactly: "Ads" gives the Ads group, "ads" gives nullopt.
 */
#include "data/EpicUpgradeType.h"

#include <utility>

#include "data/EnumNames.h"

namespace Brimvale::Data {
namespace {

// A member without a row here would be written as an empty name and could not be read back, so a
// new effect needs a row as well as an enumerator.
constexpr std::pair<EpicUpgradeType, std::string_view> kEpicNames[] = {
    {EpicUpgradeType::None, "None"},
    {EpicUpgradeType::GuardianOfHell, "GuardianOfHell"},
    {EpicUpgradeType::Chaos, "Chaos"},
    {EpicUpgradeType::HigherTemperature, "HigherTemperature"},
    {EpicUpgradeType::DoubleCustomers, "DoubleCustomers"},
    {EpicUpgradeType::StaffTraining, "StaffTraining"},
    {EpicUpgradeType::BetterMysticLights, "BetterMysticLights"},
    {EpicUpgradeType::HellsGate, "HellsGate"},
    {EpicUpgradeType::FasterPunishment, "FasterPunishment"},
    {EpicUpgradeType::PremiumAdCampaign, "PremiumAdCampaign"},
    {EpicUpgradeType::VVIP, "VVIP"},
    {EpicUpgradeType::Manager, "Manager"},
    {EpicUpgradeType::OfflineManager, "OfflineManager"},
    {EpicUpgradeType::NoAds, "NoAds"},
};

// 'All' can be read by name like the others; EpicUpgradeData::Read is what keeps it out of
// records.
constexpr std::pair<EpicUpgradeGroupType, std::string_view> kGroupNames[] = {
    {EpicUpgradeGroupType::Default, "Default"},
    {EpicUpgradeGroupType::Ads, "Ads"},
    {EpicUpgradeGroupType::Managers, "Managers"},
    {EpicUpgradeGroupType::All, "All"},
};

constexpr std::pair<BoosterType, std::string_view> kBoosterNames[] = {
    {BoosterType::None, "None"},
    {BoosterType::Profit, "Profit"},
    {BoosterType::Discount, "Discount"},
    {BoosterType::Speed, "Speed"},
};

}  // namespace

// The returned view points at a string literal in the table, so it stays valid for the whole run.
std::string_view EpicUpgradeTypeName(EpicUpgradeType type) { return NameOf(kEpicNames, type); }
std::optional<EpicUpgradeType> EpicUpgradeTypeFromName(std::string_view name) { return ValueOf(kEpicNames, name); }
std::string_view EpicUpgradeGroupTypeName(EpicUpgradeGroupType type) { return NameOf(kGroupNames, type); }
std::optional<EpicUpgradeGroupType> EpicUpgradeGroupTypeFromName(std::string_view name) {
    return ValueOf(kGroupNames, name);
}
std::string_view BoosterTypeName(BoosterType type) { return NameOf(kBoosterNames, type); }
std::optional<BoosterType> BoosterTypeFromName(std::string_view name) { return ValueOf(kBoosterNames, name); }

}  // namespace Brimvale::Data
