/*
 * Converts tutorial steps to and from their names and lists the steps in playing order. A single
 * table feeds all of this, and None is deliberately not a row in it, so that it does not appear
 * among the playable steps.
 */
#include "data/TutorialStepType.h"

#include <utility>

namespace Brimvale::Controllers {
namespace {

// The order of the rows is the order AllTutorialSteps returns, so moving a row moves the step. The
// count of 13 in that function must match the number of rows.
constexpr std::pair<TutorialStepType, std::string_view> kNames[] = {
    {TutorialStepType::WelcomeStep, "WelcomeStep"},
    {TutorialStepType::WaitForFirstClient, "WaitForFirstClient"},
    {TutorialStepType::FollowClientGoToEntrance, "FollowClientGoToEntrance"},
    {TutorialStepType::FollowClientUseBricks, "FollowClientUseBricks"},
    {TutorialStepType::ParkEntranceUpgrade, "ParkEntranceUpgrade"},
    {TutorialStepType::BricksUpgrade, "BricksUpgrade"},
    {TutorialStepType::DemonSpawnerUpgrade, "DemonSpawnerUpgrade"},
    {TutorialStepType::RepairMysticLights, "RepairMysticLights"},
    {TutorialStepType::BuyRakesSection, "BuyRakesSection"},
    {TutorialStepType::ShowBoughtRakesStep, "ShowBoughtRakesStep"},
    {TutorialStepType::LiftsStep, "LiftsStep"},
    {TutorialStepType::RateGame, "RateGame"},
    {TutorialStepType::PrestigeStep, "PrestigeStep"},
};

}  // namespace

const std::array<TutorialStepType, 13>& AllTutorialSteps() {
    static const std::array<TutorialStepType, 13> all = [] {
        std::array<TutorialStepType, 13> steps{};
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i] = kNames[i].first;
        }
        return steps;
    }();
    return all;
}

std::string_view TutorialStepTypeName(TutorialStepType type) {
    // None has no row, so its name is given here.
    if (type == TutorialStepType::None) {
        return "None";
    }
    for (const auto& [member, name] : kNames) {
        if (member == type) {
            return name;
        }
    }
    return {};
}

std::optional<TutorialStepType> TutorialStepTypeFromName(std::string_view name) {
    for (const auto& [member, text] : kNames) {
        if (text == name) {
            return member;
        }
    }
    // The text "None" also ends here, because only playable steps are in the table.
    return std::nullopt;
}

}  // namespace Brimvale::Controllers
