// The living resort seen from the console: who is where and doing what (`clients`), what the
// agents did since the run started (`stats`), the demon spawner as its panel offers it
// (`demons`, `demons upgrade <count|sinners>`) and a picture of the map (`snapshot <file.png>`).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "agents/AgentStates.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/ResortStats.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/SectionType.h"
#include "economy/GameController.h"
#include "lab/GameHost.h"
#include "lab/MapSnapshot.h"
#include "lab/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/SectionBase.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameController;
using nlohmann::ordered_json;

constexpr const char* kDemonsUsage = "demons [upgrade <count|sinners>]";
constexpr const char* kSnapshotUsage = "snapshot <file.png>";

// Builds one client's entry. A client without a target gets null for both "section" and "stand";
// one whose target has no parent section gets null for "section" but still a stand index. The keys
// are present either way, so every entry has the same shape.
ordered_json Describe(const ClientAgent& client, const AgentStates& states,
                      const ResortStats& stats) {
    const ClientAgent::Objective* target = client.ProgressableTarget();
    const Components::SectionBase* section = target != nullptr ? target->ParentSection() : nullptr;
    const glm::vec3 at = client.transform().position();
    // The instance id is both the "id" in the answer and the key under which the stats are asked
    // whether the client is stuck.
    const uint64_t id = client.gameObject().instanceId();
    return ordered_json{
        {"id", id},
        {"state", std::string(ClientStateName(states.Of(client)))},
        {"section", section != nullptr
                        ? ordered_json(std::string(Data::SectionTypeName(section->Type())))
                        : ordered_json()},
        {"stand", target != nullptr ? ordered_json(target->StandIndex()) : ordered_json()},
        {"travelled", client.TravelledObjectivesCount()},
        {"vip", client.IsVipClient()},
        {"meteor", client.IsClientFromMeteor()},
        {"stuck", stats.IsStuck(id)},
        {"position", {at.x, at.y, at.z}}};
}

// Checks the controller and also the spawner it holds. DescribeSpawner and UpgradeSpawner
// dereference controller.Spawner() without a test of their own, so they need a controller that
// came through here.
DemonsSpawnerController& Spawner() {
    DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    if (controller == nullptr || controller->Spawner() == nullptr) {
        throw CommandError("the demon spawner is not loaded");
    }
    return *controller;
}

ordered_json DescribeSpawner(const DemonsSpawnerController& controller) {
    const Components::DemonSpawner& spawner = *controller.Spawner();
    // The two maximum flags are read once and used twice: as the "max" values, and to turn a price
    // into null, so a track at its maximum never shows a price.
    const bool countAtMax = spawner.HasMaxLevel();
    const bool sinnersAtMax = spawner.HasMaxSinnersLevel();
    return ordered_json{
        {"level", spawner.Level()},
        {"sinnersLevel", spawner.SinnersLevel()},
        {"totalDemons", controller.GetTotalDemonsCount()},
        {"freeDemons", controller.GetFreeDemonsCount()},
        {"sinnersPerMinute", controller.GetSinnersEntryPerMinute()},
        {"prices",
         {{"count", countAtMax ? ordered_json() : ordered_json(controller.GetDemonsUpgradeCost())},
          {"sinners",
           sinnersAtMax ? ordered_json() : ordered_json(controller.GetSinnersUpgradeCost())}}},
        {"max", {{"count", countAtMax}, {"sinners", sinnersAtMax}}}};
}

// Pays the price the spawner panel shows, then orders the upgrade, as its buttons do.
ordered_json UpgradeSpawner(const std::string& track) {
    // Works in a fixed order: find the price for the track, refuse whatever cannot be bought, take
    // the money, then upgrade. All the throws in this function stand before RemoveMoney, so a
    // refused command costs nothing.
    DemonsSpawnerController& controller = Spawner();
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        throw CommandError("the wallet is not loaded yet");
    }
    const Components::DemonSpawner& spawner = *controller.Spawner();
    double price = 0;
    // The maximum level is tested before the price is asked for, so a finished track is refused
    // with its own message and not with one about its price.
    if (track == "count") {
        if (spawner.HasMaxLevel()) {
            throw CommandError("the demon count is at its maximum level");
        }
        price = controller.GetDemonsUpgradeCost();
    } else if (track == "sinners") {
        if (spawner.HasMaxSinnersLevel()) {
            throw CommandError("the sinners level is at its maximum");
        }
        price = controller.GetSinnersUpgradeCost();
    } else {
        throw CommandError(std::string("usage: ") + kDemonsUsage);
    }
    // Written as a negated comparison so that NaN is refused too: -1 and NaN both fail "price >=
    // 0", while 0 passes. A plain "price < 0" would let NaN through.
    if (!(price >= 0)) {
        throw CommandError("the " + track + " upgrade has no price");
    }
    if (!wallet->HasMoney(price)) {
        throw CommandError("the " + track + " upgrade costs " + std::to_string(price) +
                           ", more than the wallet holds");
    }
    // The price was stored before the upgrade, so the amount taken and the amount reported as
    // "paid" are the same even if the upgrade changes the next cost.
    wallet->RemoveMoney(price);
    if (track == "count") {
        controller.UpgradeLevel();
    } else {
        controller.UpgradeSinnersLevel();
    }
    // Described after the upgrade, so levels and prices are the new ones, next to the old price in
    // "paid".
    ordered_json answer = DescribeSpawner(controller);
    answer["paid"] = price;
    answer["money"] = wallet->Money();
    return answer;
}

// Compares the extension without regard to case, so "map.PNG" is accepted. A bare ".png" is
// refused, because the filesystem library treats a leading dot as part of the stem and reports no
// extension.
bool HasPngName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" && !path.stem().empty();
}

}  // namespace

// The handlers that need the engine keep a reference to it, so it must live as long as the
// commands can be called.
void AddResortCommands(Console& console) {
    platform::Engine& engine = console.host().engine();
    // Counting starts with the run, before the first boat.
    ResortStats::Of(&engine);

    console.Add("clients", "clients", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "clients");
        // One list serves both the state lookup and the loop below, so each client described is
        // one the lookup was built with.
        const std::vector<ClientAgent*> clients = AgentStates::ActiveClients(engine);
        const AgentStates states(engine, clients);
        const ResortStats& stats = *ResortStats::Of(&engine);
        ordered_json list = ordered_json::array();
        for (const ClientAgent* client : clients) {
            list.push_back(Describe(*client, states, stats));
        }
        return ordered_json{{"clients", std::move(list)}};
    });

    console.Add("stats", "stats", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "stats");
        const ResortStats& stats = *ResortStats::Of(&engine);
        // Unlike "demons", this command still answers when no spawner controller exists, and
        // reports both demon counts as 0.
        const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
        return ordered_json{{"boatsLaunched", stats.BoatsLaunched()},
                            {"clientsArrived", stats.ClientsArrived()},
                            {"clientsTurnedAway", stats.ClientsTurnedAway()},
                            {"servicesCompleted", stats.ServicesCompleted()},
                            {"moneyPaid", stats.MoneyPaid()},
                            {"clientsLeft", stats.ClientsLeft()},
                            {"clientsActive", AgentStates::ActiveClients(engine).size()},
                            {"demonsBusy", spawner != nullptr ? spawner->DemonsList().size() : 0},
                            {"demonsFree", spawner != nullptr ? spawner->GetFreeDemonsCount() : 0},
                            {"stuck", stats.StuckCount()}};
    });

    console.Add("demons", kDemonsUsage, [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 2, kDemonsUsage);
        if (arguments.empty()) {
            return DescribeSpawner(Spawner());
        }
        // Upgrading takes exactly two words. "demons upgrade" alone passes the count check above
        // but is stopped here, before arguments[1] is read.
        if (arguments[0] != "upgrade" || arguments.size() != 2) {
            throw CommandError(std::string("usage: ") + kDemonsUsage);
        }
        return UpgradeSpawner(arguments[1]);
    });

    console.Add("snapshot", kSnapshotUsage, [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, kSnapshotUsage);
        const std::filesystem::path path(arguments[0]);
        // The name is checked before the snapshot is built, so a wrong extension costs no drawing
        // and leaves no file.
        if (!HasPngName(path)) {
            throw CommandError("the snapshot must be a .png file, not \"" + arguments[0] + "\"");
        }
        // The file, its size and the counts in the answer all come from this one object, so they
        // describe the same moment.
        const MapSnapshot snapshot(engine);
        std::string error;
        if (!snapshot.WritePng(path, &error)) {
            throw CommandError("the snapshot could not be written to \"" + arguments[0] +
                               "\": " + error);
        }
        return ordered_json{{"snapshot", arguments[0]},
                            {"width", snapshot.Image().Width()},
                            {"height", snapshot.Image().Height()},
                            {"clients", snapshot.ClientTotal()},
                            {"demons", snapshot.DemonTotal()},
                            {"boats", snapshot.BoatCount()}};
    });
}

}  // namespace Brimvale
