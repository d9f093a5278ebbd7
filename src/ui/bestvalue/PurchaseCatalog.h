#pragma once
// Lists every purchase the upgrade panels and the build list offer at this moment, with the
// price each button shows and the income it is expected to add.
//
// Section purchases and upgrades are valued as a player reads them off the top bar: the change
// of the resort's earnings per second (GetMoneyEarningsPerSecond) that the registry's profit and
// service-time formulas give at the next level. The top bar does not count clients, so the
// lifts (second tours) and the demon spawner (demons, arrivals) are valued by how much more the
// resort would earn by the flow model (ResortFlowModel), applied to the same figure.

#include <optional>
#include <vector>

#include "ui/bestvalue/PurchaseOption.h"
#include "ui/bestvalue/ResortFlowModel.h"

namespace Brimvale::Controllers::Gameplay {
class DemonsSpawnerController;
class SectionsController;
}  // namespace Brimvale::Controllers::Gameplay

namespace Brimvale::UI {

class PurchaseCatalog {
public:
    // visitSeconds: how long a client keeps its demon, when measured.
    PurchaseCatalog(const Controllers::Gameplay::SectionsController& registry,
                    const Controllers::Gameplay::DemonsSpawnerController* spawner,
                    std::optional<double> visitSeconds);

    const std::vector<PurchaseOption>& Options() const { return options_; }
    const ResortFlowModel& Model() const { return model_; }

private:
    void ReadResort();
    void CollectEntrance();
    void CollectAttractions();
    void CollectLifts();
    void CollectSpawner();
    // gain: added money per second as the top bar shows it.
    void Offer(PurchaseKind kind, Data::SectionType section, int stand, double price, double gain);
    // The top bar's gain of a change that adds `earnDelta` to one section's earnings.
    double ShownGain(double earnDelta) const { return earnDelta * shownScale_; }
    // The top bar's figure scaled by the flow model's growth of income.
    double FlowGain(const ResortFlowModel& after) const;

    const Controllers::Gameplay::SectionsController& registry_;
    const Controllers::Gameplay::DemonsSpawnerController* spawner_;
    ResortFlowModel model_;
    double modelIncome_ = 0;
    double shownEarnings_ = 0;  // GetMoneyEarningsPerSecond(None)
    double shownScale_ = 0;     // shown earnings over the sum of the sections' own rates
    std::vector<PurchaseOption> options_;
};

}  // namespace Brimvale::UI
