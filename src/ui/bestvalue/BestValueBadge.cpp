/*
 * Shows or hides a mark on a button, depending on whether the current best purchase is the one
 * that button leads to. Update asks BestValue for the purchase and hands it to Marks, which
 * compares it with the configured target. Build targets look at the kind and section of the
 * purchase alone, while section tracks also need the section of the enclosing panel before
 * SameTrack compares the track.
 */
#include "ui/bestvalue/BestValueBadge.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/SectionBase.h"
#include "sections/SectionLifts.h"
#include "ui/bestvalue/BestValue.h"
#include "ui/panels/BuildSectionView.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/SectionPanelView.h"

namespace Brimvale::UI {
namespace {

// The panel's track a purchase is made with.
bool SameTrack(const PurchaseOption& option, UpgradeTrack track, int stand) {
    switch (option.kind) {
        case PurchaseKind::Profit:
            return track == UpgradeTrack::Profit;
        case PurchaseKind::Stands:
        case PurchaseKind::BuySection:  // the lifts' stands button buys them
            return track == UpgradeTrack::Stands;
        case PurchaseKind::Processing:
            // Both stands are -1 for a whole-section upgrade, so they match; an entrance option
            // for stand 2 matches only a badge whose stand_ is 2.
            return track == UpgradeTrack::Processing && option.stand == stand;
        case PurchaseKind::LiftsQueue:
            return track == UpgradeTrack::Queue;
        case PurchaseKind::Demons:
            return track == UpgradeTrack::Demons;
        case PurchaseKind::Sinners:
            return track == UpgradeTrack::Sinners;
    }
    // Reached only by a value outside the enum, since each listed kind returns above.
    return false;
}

}  // namespace

void BestValueBadge::Configure(platform::FieldReader& fields) {
    fields.Reference("mark", mark_);
    fields.Enum("marks", marks_,
                {{"Track", Target::Track},
                 {"BuildRow", Target::BuildRow},
                 {"BuildList", Target::BuildList}});
    fields.Enum("track", track_,
                {{"Profit", UpgradeTrack::Profit},
                 {"Stands", UpgradeTrack::Stands},
                 {"Processing", UpgradeTrack::Processing},
                 {"Queue", UpgradeTrack::Queue},
                 {"Demons", UpgradeTrack::Demons},
                 {"Sinners", UpgradeTrack::Sinners}});
    fields.Field("stand", stand_);
}

bool BestValueBadge::Marks(const PurchaseOption& option) const {
    const bool buildsAttraction = option.BuysAttraction();
    switch (marks_) {
        case Target::BuildList:
            return buildsAttraction;
        case Target::BuildRow: {
            const auto* row = gameObject().GetComponentInParent<BuildSectionViewItem>();
            return buildsAttraction && row != nullptr && row->Section() != nullptr &&
                   row->Section()->Type() == option.section;
        }
        case Target::Track:
            break;
    }
    // Spawner options carry no section type to compare with a panel's, so they are matched before
    // the panel lookup.
    const bool spawnerTrack = track_ == UpgradeTrack::Demons || track_ == UpgradeTrack::Sinners;
    if (spawnerTrack) {
        return SameTrack(option, track_, stand_);
    }
    const auto* panel = gameObject().GetComponentInParent<SectionPanelView>();
    const Components::SectionBase* section = panel != nullptr ? panel->section() : nullptr;
    // The track alone is not enough: a profit upgrade of another section would otherwise light
    // this panel's profit button as well.
    if (section == nullptr || section->Type() != option.section) {
        return false;
    }
    // Attractions are built from the build list; only the lifts' panel buys its section.
    if (option.kind == PurchaseKind::BuySection &&
        dynamic_cast<const Components::SectionLifts*>(section) == nullptr) {
        return false;
    }
    return SameTrack(option, track_, stand_);
}

void BestValueBadge::Update() {
    // Without a mark there is nothing to show, so the purchase is not even looked up.
    if (mark_ == nullptr) {
        return;
    }
    const std::optional<PurchaseOption> best = BestValue::Current(engine());
    ShowObject(mark_, best.has_value() && Marks(*best));
}

}  // namespace Brimvale::UI
