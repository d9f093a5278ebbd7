#include <nlohmann/json.hpp>

#include "core/Extensions.h"
#include "data/BoosterData.h"
#include "data/ClientsData.h"
#include "data/DataLibrary.h"
#include "data/DemonsSpawnerData.h"
#include "data/EpicUpgradeData.h"
#include "data/GlobalSettingsData.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "data/SectionData.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "lab/console/Console.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using nlohmann::ordered_json;

template <class Record>
ordered_json RecordsAsJson(const Data::DataLibrary& library) {
    ordered_json list = ordered_json::array();
    for (const Record* record : library.All<Record>()) {
        list.push_back(ordered_json::parse(record->ToJson().dump()));
    }
    return list;
}

}  // namespace

void AddEconomyCommands(Console& console) {
    console.Add("data", "data <sections|levels|epic|boosters|clients|spawner|global>",
                [](const Arguments& arguments) {
                    Console::ExpectCount(
                        arguments, 1, 1,
                        "data <sections|levels|epic|boosters|clients|spawner|global>");
                    const Data::DataLibrary* library = Data::DataLibrary::Shared();
                    if (library == nullptr) {
                        throw CommandError("no balance data is loaded");
                    }
                    const std::string& kind = arguments[0];
                    ordered_json records;
                    if (kind == "sections") {
                        records = RecordsAsJson<Data::SectionData>(*library);
                    } else if (kind == "levels") {
                        records = RecordsAsJson<Data::LevelData>(*library);
                    } else if (kind == "clients") {
                        records = RecordsAsJson<Data::ClientsData>(*library);
                    } else if (kind == "spawner") {
                        records = RecordsAsJson<Data::DemonsSpawnerData>(*library);
                    } else if (kind == "global") {
                        records = RecordsAsJson<Data::GlobalSettingsData>(*library);
                    } else if (kind == "epic") {
                        records = RecordsAsJson<Data::EpicUpgradeData>(*library);
                    } else if (kind == "boosters") {
                        records = RecordsAsJson<Data::BoosterData>(*library);
                    } else {
                        throw CommandError("unknown record kind \"" + kind + "\"");
                    }
                    return ordered_json{{kind, std::move(records)}};
                });
    console.Add("prestige", "prestige", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "prestige");
        LevelController* levels = LevelController::Instance();
        GameController* wallet = GameController::Instance();
        if (levels == nullptr || wallet == nullptr || levels->CurrentLevelData() == nullptr) {
            throw CommandError("the resort is not loaded yet");
        }
        const Data::LevelData* next = levels->GetNextLevelData();
        if (next == nullptr) {
            throw CommandError("this is the last resort");
        }
        // The resort view offers the move only while the player holds the next resort's price.
        if (!wallet->HasMoney(next->upgradePrice)) {
            throw CommandError("moving to the next resort needs " +
                               Utils::Extensions::ToGoodString(next->upgradePrice, false) +
                               " money");
        }
        const int from = levels->CurrentLevelDataIndex() + 1;
        levels->LoadNextLevel();
        return ordered_json{{"from", from}, {"to", from + 1}};
    });
}

}  // namespace Brimvale
