// The resort's mystic lights: `lights` lists them in the controller's order, `light repair
// <index>` taps one as a player's finger would (the picking's event).

#include <nlohmann/json.hpp>

#include <cmath>

#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "platform/scene/Transform.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::MysticLightsController;
using nlohmann::ordered_json;

constexpr const char* kRepairUsage = "light repair <index>";

// Both commands come through here, so a missing controller and one that is not initialized yet
// give the same error, and callers can use the reference without a check.
const MysticLightsController& Lights() {
    const MysticLightsController* lights = MysticLightsController::Instance();
    if (lights == nullptr || !lights->IsInit()) {
        throw CommandError("the mystic lights are not loaded yet");
    }
    return *lights;
}

// Game seconds to the millisecond: summed frames leave noise in the last digits.
double Seconds(float time) {
    // Widened to double before scaling, so the rounding isn't done in float: 12.3456789 becomes
    // 12345.6789, then 12346, then 12.346.
    return std::round(static_cast<double>(time) * 1000.0) / 1000.0;
}

ordered_json LightJson(size_t index, const MysticLight& light) {
    const glm::vec3 position = light.transform().position();
    return {{"index", index},
            {"lit", !light.IsDestroyed() && light.DurabilityTimeProcess() > 0},
            {"remaining", Seconds(std::max(0.0f, light.DurabilityTimeProcess()))},
            {"position", {position.x, position.y, position.z}}};
}

ordered_json ListLights(const Arguments& arguments) {
    Console::ExpectCount(arguments, 0, 0, "lights");
    const auto& lights = Lights().MysticLights();
    ordered_json list = ordered_json::array();
    // The position in this list is the index that `light repair` takes, since both walk the same
    // controller list.
    for (size_t i = 0; i < lights.size(); ++i) {
        list.push_back(LightJson(i, *lights[i]));
    }
    return {{"lights", std::move(list)}};
}

ordered_json RepairLight(const Arguments& arguments) {
    Console::ExpectCount(arguments, 2, 2, kRepairUsage);
    if (arguments[0] != "repair") {
        throw CommandError(std::string("usage: ") + kRepairUsage);
    }
    const auto& lights = Lights().MysticLights();
    const int64_t index = Console::Integer(arguments, 1, "the light's index");
    // The negative test comes before the cast to an unsigned type. With three lights, 0 to 2 are
    // accepted, while -1 and 3 are refused.
    if (index < 0 || static_cast<size_t>(index) >= lights.size()) {
        throw CommandError("there is no light " + std::to_string(index) + "; the resort has " +
                           std::to_string(lights.size()));
    }
    const GameController* wallet = GameController::Instance();
    // The payment is measured as the growth of the total earned, read on both sides of the click.
    // Without a wallet both readings are 0, so the repair still works and reports a payment of 0.
    const double earnedBefore = wallet != nullptr ? wallet->TotalEarnedMoney() : 0.0;
    MysticLight* light = lights[static_cast<size_t>(index)];
    // Must be read before the click, which may change it. A light that was not out is clicked too,
    // but then reports `repaired` as false.
    const bool wasOut = light->IsDestroyed();
    light->Click();
    const double earnedAfter = wallet != nullptr ? wallet->TotalEarnedMoney() : 0.0;
    // Built after the click, so the lit state and remaining time are the new ones.
    ordered_json answer = LightJson(static_cast<size_t>(index), *light);
    answer["repaired"] = wasOut && !light->IsDestroyed();
    answer["paid"] = earnedAfter - earnedBefore;
    answer["money"] = wallet != nullptr ? wallet->Money() : 0.0;
    return answer;
}

}  // namespace

void AddLightCommands(Console& console) {
    console.Add("lights", "lights", ListLights);
    console.Add("light", kRepairUsage, RepairLight);
}

}  // namespace Brimvale
