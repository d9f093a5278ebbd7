// A full save of a 100-entry document (gather, encode, SQLite commit, read back, rolling
// backups) and a load.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "platform/content/BuildSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::Controllers::Project::SaveController;

// Members are destroyed in reverse order: the world goes first, while the store and build settings
// its services point to still exist, and the directory goes after the store whose file lies in it.
struct SaveFixture {
    testsupport::TempDir data;
    platform::SettingsStore store{data.Path() / "settings.db"};
    platform::BuildSettings build;
    testsupport::TestEngine world;
    SaveController* save;

    SaveFixture() {
        Brimvale::EventsController::Reset();
        // The services are filled in before the SaveController is created, so they are in place
        // whenever it first reads them.
        world.engine().services().settings = &store;
        world.engine().services().build = &build;
        world.engine().services().persistentDataPath = data.String();
        save = &world.Create("save").AddComponent<SaveController>();
        world.Frame();
        save->SetCanSave(true);
        for (int i = 0; i < 100; ++i) {
            // A list of pairs that each start with a string becomes a JSON object, and
            // ordered_json keeps the fields in this order. For i = 2, ProfitLevel is 14 and Money
            // 2469135.782.
            save->SetData("record" + std::to_string(i),
                          nlohmann::ordered_json{{"Guid", "sec-" + std::to_string(i)},
                                                 {"IsBought", true},
                                                 {"ProfitLevel", i * 7},
                                                 {"StandsLevel", 3},
                                                 {"Money", 1234567.891 * i},
                                                 {"Levels", {1, 2, 3, 4, 5}}});
        }
    }
};

// Saves the same document over and over, as nothing changes it between iterations.
void BM_SaveHundredEntries(benchmark::State& state) {
    SaveFixture fixture;
    for (auto _ : state) {
        fixture.save->Save(true);
    }
    // Reads the stored text back, so it needs a save to have completed before it.
    state.counters["bytes"] = static_cast<double>(fixture.store.GetString("data")->size());
}
BENCHMARK(BM_SaveHundredEntries)->Unit(benchmark::kMicrosecond);

// Every save changes the document, as play does: the previous one becomes backup 1.
void BM_SaveChangingHundredEntries(benchmark::State& state) {
    SaveFixture fixture;
    int round = 0;
    for (auto _ : state) {
        // The rising number makes each document differ from the one before. The first pass also
        // replaces the full record0 with this single field.
        fixture.save->SetData("record0", nlohmann::ordered_json{{"Round", ++round}});
        fixture.save->Save(true);
    }
}
BENCHMARK(BM_SaveChangingHundredEntries)->Unit(benchmark::kMicrosecond);

void BM_LoadHundredEntries(benchmark::State& state) {
    SaveFixture fixture;
    // Gives the store a document to load.
    fixture.save->Save(true);
    for (auto _ : state) {
        fixture.save->Load();
        benchmark::DoNotOptimize(fixture.save->CurrentData());
    }
}
BENCHMARK(BM_LoadHundredEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
