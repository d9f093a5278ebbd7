#pragma once
// The steps of the opening tutorial. The values are sparse; only their identity matters.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale::Controllers {

enum class TutorialStepType : int32_t {
    None = 0,
    WelcomeStep = 1,
    WaitForFirstClient = 4,
    FollowClientGoToEntrance = 8,
    FollowClientUseBricks = 16,
    ParkEntranceUpgrade = 20,
    BricksUpgrade = 28,
    DemonSpawnerUpgrade = 32,
    RepairMysticLights = 36,
    BuyRakesSection = 40,
    ShowBoughtRakesStep = 41,
    LiftsStep = 42,
    RateGame = 44,
    PrestigeStep = 46,
};

// Every step in the order the opening plays them (None left out).
const std::array<TutorialStepType, 13>& AllTutorialSteps();
std::string_view TutorialStepTypeName(TutorialStepType type);
std::optional<TutorialStepType> TutorialStepTypeFromName(std::string_view name);

}  // namespace Brimvale::Controllers
