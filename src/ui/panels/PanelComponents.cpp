/*
 * Ties the component types behind the upgrade, build, booster, epic upgrade and statistics panels
 * to the text names that scene content gives in its "type" field. It creates no component and
 * keeps no state: everything goes into the registry passed in.
 */
#include "ui/panels/PanelComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/bestvalue/BestValueBadge.h"
#include "ui/panels/BoosterViews.h"
#include "ui/panels/BuildSectionView.h"
#include "ui/panels/EpicUpgradesView.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/StatsView.h"
#include "ui/panels/UpgradeDemonSpawnerView.h"
#include "ui/panels/UpgradeSectionLiftsView.h"
#include "ui/panels/UpgradeSectionParkEntranceView.h"
#include "ui/panels/UpgradeSectionUniversalView.h"

namespace Brimvale::UI {

// A name here has to match the content's "type" text exactly, so renaming one means changing the
// content with it. SectionPanelView has no entry because it is abstract; concrete panels are
// registered instead.
void RegisterPanelComponents(platform::ComponentRegistry& registry) {
    registry.Register<UpgradeSectionUniversalView>("UpgradeSectionUniversalView");
    registry.Register<UpgradeSectionParkEntranceView>("UpgradeSectionParkEntranceView");
    registry.Register<UpgradeSectionLiftsView>("UpgradeSectionLiftsView");
    registry.Register<UpgradeDemonSpawnerView>("UpgradeDemonSpawnerView");
    registry.Register<BuildSectionView>("BuildSectionView");
    registry.Register<BuildSectionViewItem>("BuildSectionViewItem");
    registry.Register<BestValueBadge>("BestValueBadge");
    registry.Register<BoosterItem>("BoosterItem");
    registry.Register<BoosterView>("BoosterView");
    registry.Register<EpicUpgradesView>("EpicUpgradesView");
    registry.Register<EpicUpgradeGroupItem>("EpicUpgradeGroupItem");
    registry.Register<EpicUpgradeItem>("EpicUpgradeItem");
    registry.Register<StatsView>("StatsView");
    registry.Register<StatsViewItem>("StatsViewItem");
    registry.Register<StatsViewItemBar>("StatsViewItemBar");
    // The plain item is usable by itself and is also the base of the three types after it. Each of
    // those still needs its own entry, since a registration covers one concrete type.
    registry.Register<UpgradeViewItem>("UpgradeViewItem");
    registry.Register<UpgradeViewItemStandsUniversal>("UpgradeViewItemStandsUniversal");
    registry.Register<UpgradeViewItemLiftQueue>("UpgradeViewItemLiftQueue");
    registry.Register<UpgradeParkEntranceStandItem>("UpgradeParkEntranceStandItem");
    registry.Register<ButtonHoldable>("ButtonHoldable");
    registry.Register<ProgressBar>("ProgressBar");
    registry.Register<UIProgressBar>("UIProgressBar");
}

}  // namespace Brimvale::UI
