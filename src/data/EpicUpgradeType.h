#pragma once
// Effects of the permanent upgrades bought with diamonds, and their list groups.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale::Data {

enum class EpicUpgradeType : int32_t {
    None = 0,
    GuardianOfHell = 1,
    Chaos = 2,
    HigherTemperature = 3,
    DoubleCustomers = 4,
    StaffTraining = 5,
    BetterMysticLights = 6,
    HellsGate = 7,
    FasterPunishment = 8,
    PremiumAdCampaign = 9,
    VVIP = 10,
    Manager = 11,
    OfflineManager = 12,
    NoAds = 13,
};

// All is only a query value; no record belongs to it.
enum class EpicUpgradeGroupType : int32_t { Default = 0, Ads = 1, Managers = 2, All = 3 };

enum class BoosterType : int32_t { None = 0, Profit = 1, Discount = 2, Speed = 3 };

std::string_view EpicUpgradeTypeName(EpicUpgradeType type);
std::optional<EpicUpgradeType> EpicUpgradeTypeFromName(std::string_view name);
std::string_view EpicUpgradeGroupTypeName(EpicUpgradeGroupType type);
std::optional<EpicUpgradeGroupType> EpicUpgradeGroupTypeFromName(std::string_view name);
std::string_view BoosterTypeName(BoosterType type);
std::optional<BoosterType> BoosterTypeFromName(std::string_view name);

}  // namespace Brimvale::Data
