/*
 * Picks the affordable purchase that pays for itself soonest. Current first checks the tutorial
 * and the badge setting, then answers from a cache shared by all callers, and rebuilds the
 * catalogue for Soonest when that answer is too old. Since the checks precede the cache, switching
 * the badge off takes effect at once.
 */
#include "ui/bestvalue/BestValue.h"

#include <cmath>

#include "agents/TutorialQueries.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "economy/GameController.h"
#include "platform/time/Engine.h"
#include "sections/SectionsController.h"
#include "ui/bestvalue/PurchaseCatalog.h"
#include "ui/settings/SettingsController.h"

namespace Brimvale::UI {
namespace {

struct Cached {
    const platform::Engine* engine = nullptr;
    double time = -1;
    std::optional<PurchaseOption> best;
};

Cached& Cache() {
    static Cached cached;
    return cached;
}

}  // namespace

std::optional<PurchaseOption> BestValue::Soonest(const std::vector<PurchaseOption>& options,
                                                 double money) {
    std::optional<PurchaseOption> best;
    for (const PurchaseOption& option : options) {
        // An option whose payback is infinite or not a number never pays back and cannot be
        // ranked.
        if (option.price > money || !std::isfinite(option.PaybackSeconds())) {
            continue;
        }
        // The strict comparison keeps the earlier option on a tie.
        if (!best || option.PaybackSeconds() < best->PaybackSeconds()) {
            best = option;
        }
    }
    return best;
}

std::optional<PurchaseOption> BestValue::Current(const platform::Engine& engine) {
    const auto* settings = Controllers::SettingsController::Instance();
    if (!TutorialQueries::IsTutorialCompleted() ||
        (settings != nullptr && !settings->BestValueBadge())) {
        return std::nullopt;
    }
    Cached& cache = Cache();
    const double now = engine.time().time;
    // A different engine or a clock that has gone back also forces a new answer.
    if (cache.engine == &engine && now >= cache.time && now - cache.time < refreshSeconds) {
        return cache.best;
    }
    const auto* registry = Controllers::Gameplay::SectionsController::Instance();
    const auto* wallet = Controllers::Gameplay::GameController::Instance();
    // An empty result is cached too, so having nothing to recommend does not cause a rebuild on
    // each call.
    cache = {&engine, now, std::nullopt};
    if (registry != nullptr && wallet != nullptr && !registry->Sections().empty()) {
        const PurchaseCatalog catalog(
            *registry, Controllers::Gameplay::DemonsSpawnerController::Instance(), std::nullopt);
        cache.best = Soonest(catalog.Options(), wallet->Money());
    }
    return cache.best;
}

}  // namespace Brimvale::UI
