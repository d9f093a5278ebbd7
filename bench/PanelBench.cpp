// A game frame with an attraction's upgrade panel open over the first resort against the same
// frame with no panel open, and a press on a track (the presenter's refresh and the panel's
// texts written again).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/time/Engine.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/panels/UpgradeSectionUniversalView.h"

namespace {

using Brimvale::Controllers::Gameplay::SectionsController;

struct PanelWorld {
    testsupport::TempDir data;
    std::unique_ptr<testsupport::TestGame> game;
    Brimvale::UI::UpgradeSectionUniversalView* panel = nullptr;

    explicit PanelWorld(bool open) {
        game = std::make_unique<testsupport::TestGame>(data.Path());
        game->RunUntilLoaded();
        game->Run("tutorial complete all");
        game->Run("money add 1e12");
        game->Seconds(2);
        panel =
            game->engine().FindObjectsByType<Brimvale::UI::UpgradeSectionUniversalView>().front();
        if (open) {
            auto& registry = *SectionsController::Instance();
            registry.ChangeCurrentSelectedSection(
                registry.GetSectionByType(Brimvale::Data::SectionType::Bricks));
            game->Seconds(1);
        }
    }
};

// A whole headless game frame (simulation, panel, interface layout and meshes); the two
// figures differ by what the open panel costs.
void GameFrame(benchmark::State& state, bool open) {
    PanelWorld world(open);
    for (auto _ : state) {
        world.game->Frames(1);
    }
}

void BM_GameFrameNoPanel(benchmark::State& state) {
    GameFrame(state, false);
}
void BM_GameFrameAttractionPanelOpen(benchmark::State& state) {
    GameFrame(state, true);
}
BENCHMARK(BM_GameFrameNoPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameAttractionPanelOpen)->Unit(benchmark::kMicrosecond);

// One press of the profit track: upgrade, charge, refresh and every text of the panel.
void BM_PanelPress(benchmark::State& state) {
    PanelWorld world(true);
    for (auto _ : state) {
        world.panel->OnButtonUpgradeProfits();
    }
}
BENCHMARK(BM_PanelPress)->Unit(benchmark::kMicrosecond);

}  // namespace
