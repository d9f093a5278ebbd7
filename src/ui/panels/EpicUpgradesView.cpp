/*
 * Lists the epic upgrades under group headers and sells their levels for diamonds. The list is
 * built once, after everything is loaded: each group's header is instantiated, then its visible
 * upgrades, all under the same parent. An item reads its upgrade's data and level to draw itself
 * and checks in Update whether the next level can be paid for. Its button only asks the controller
 * to upgrade; the rows are redrawn when the EpicUpgradeUpgraded event reaches RefreshItems.
 */
#include "ui/panels/EpicUpgradesView.h"

#include <array>

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/NumberUtil.h"
#include "core/SceneEvent.h"
#include "data/BonusFloatVariableData.h"
#include "data/EpicUpgradeData.h"
#include "data/EpicUpgradeDataManager.h"
#include "data/SectionData.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/GameController.h"
#include "meta/EpicUpgrade.h"
#include "meta/EpicUpgradesController.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionsController.h"
#include "ui/panels/PanelWidgets.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::EpicUpgrade;
using Controllers::Gameplay::EpicUpgradesController;
using Controllers::Gameplay::GameController;

// The bonus in the form its record asks for; empty without a record.
std::string BonusText(const Data::EpicUpgradeData& data, float value) {
    // The record's displayType chooses the suffix, so the same number can be written differently
    // for different upgrades.
    return data.bonusValue != nullptr
               ? Utils::NumberUtil::GetValueWithSuffix(value, data.bonusValue->displayType)
               : std::string();
}

}  // namespace

void EpicUpgradeGroupItem::Configure(platform::FieldReader& fields) {
    fields.Reference("title", title_);
}

// An empty title hides the whole header object, not just its text, and a later non-empty one shows
// it again.
void EpicUpgradeGroupItem::SetTitle(const std::string& text) {
    ShowText(title_, text);
    ShowObject(&gameObject(), !text.empty());
}

void EpicUpgradeItem::Configure(platform::FieldReader& fields) {
    fields.Reference("title", title_);
    fields.Reference("level", level_);
    fields.Reference("price", price_);
    fields.Reference("icon", icon_);
    fields.Reference("description", description_);
    fields.Reference("progressBar", progressBar_);
    fields.Reference("maxLevelMark", maxLevelMark_);
    fields.Reference("upgradeButton", upgradeButton_);
    // A sprite name, not a reference; UpdateView uses it when the upgrade's own icon cannot be
    // set.
    fields.Field("fallbackIcon", fallbackIcon_);
}

void EpicUpgradeItem::Call(std::string_view method) {
    if (method == "OnButtonUpgrade") {
        OnButtonUpgrade();
    }
}

// Grant-only upgrades are never for sale, whatever the balance. The pointers are tested before
// they are used, and the maximum before the price, so a price is asked only for a level that
// exists.
bool EpicUpgradeItem::Affordable() const {
    const EpicUpgradesController* epic = EpicUpgradesController::Instance();
    const GameController* wallet = GameController::Instance();
    return upgrade_ != nullptr && epic != nullptr && wallet != nullptr &&
           !upgrade_->Data().isGrantOnly && !epic->HasMaxLevel(upgrade_) &&
           wallet->HasDiamonds(epic->GetUpgradePrice(upgrade_));
}

void EpicUpgradeItem::UpdateView() {
    const EpicUpgradesController* epic = EpicUpgradesController::Instance();
    if (upgrade_ == nullptr || epic == nullptr) {
        return;
    }
    const Data::EpicUpgradeData& data = upgrade_->Data();
    const auto& terms = engine().Facility<platform::Localization>();
    ShowText(title_, terms.Get(data.title));
    ShowText(level_, terms.Get("Level") + " " + std::to_string(upgrade_->Level()));
    // The gain of one level, as opposed to the current total shown on the progress bar. Without a
    // bonus record the 0.0f has no effect, because BonusText then returns an empty string.
    const std::array<std::string, 1> perLevel{
        BonusText(data, data.bonusValue != nullptr ? data.bonusValue->value : 0.0f)};
    // Only a description with a bonus record is formatted with the value; otherwise the term is
    // shown as it stands.
    ShowText(description_, data.bonusValue != nullptr ? terms.Format(data.description, perLevel)
                                                      : terms.Get(data.description));
    // A manager shows the attraction it serves when this resort has it.
    std::string icon = data.icon;
    // The cast gives null for other kinds of upgrade, which keep the icon from their data. A
    // manager keeps it too when its section is not in the registry or has no data.
    if (const auto* manager = dynamic_cast<const Data::EpicUpgradeDataManager*>(&data)) {
        const auto* registry = Controllers::Gameplay::SectionsController::Instance();
        const Components::SectionBase* section =
            registry != nullptr ? registry->GetSectionByType(manager->sectionType) : nullptr;
        if (section != nullptr && section->Data() != nullptr) {
            icon = section->Data()->icon;
        }
    }
    // SetSprite reports whether it succeeded, so a name it cannot use is replaced by the fallback
    // and the previous picture does not linger.
    if (icon_ != nullptr && !icon_->SetSprite(icon)) {
        icon_->SetSprite(fallbackIcon_);
    }
    if (progressBar_ != nullptr) {
        ShowObject(&progressBar_->gameObject(), data.hasProgressBar);
        if (data.hasProgressBar) {
            // The bar is filled by level, while its text is the bonus reached so far: level 3 of
            // 10 is drawn as 3 out of 10. Taking at least 1 as the upper end keeps the range from
            // being empty when maxLevel is 0.
            progressBar_->SetValue(static_cast<float>(upgrade_->Level()), 0,
                                   static_cast<float>(std::max(data.maxLevel, 1)), {},
                                   BonusText(data, epic->GetCurrentBonusValue(upgrade_)));
        }
    }
    const bool atMax = epic->HasMaxLevel(upgrade_);
    // A grant-only upgrade below its maximum shows neither the button nor the mark; at the maximum
    // the mark appears for both kinds.
    const bool offered = !data.isGrantOnly && !atMax;
    ShowObject(maxLevelMark_, atMax);
    if (upgradeButton_ != nullptr) {
        ShowObject(&upgradeButton_->gameObject(), offered);
    }
    // The price is read only while a further level can be bought.
    if (offered) {
        ShowText(price_, Utils::Extensions::ToDiamondString(epic->GetUpgradePrice(upgrade_)));
    }
}

// Follows the diamond balance, which can change without an upgrade event. A hidden button is
// skipped, and one already in the right state is not written to.
void EpicUpgradeItem::Update() {
    if (upgradeButton_ != nullptr && upgradeButton_->gameObject().activeInHierarchy() &&
        upgradeButton_->interactable() != Affordable()) {
        upgradeButton_->SetInteractable(Affordable());
    }
}

void EpicUpgradeItem::OnButtonUpgrade() {
    // Affordable returns true only if the controller exists, so epic needs no null check of its
    // own. It is tested again here because the button's state dates from the last Update.
    if (EpicUpgradesController* epic = EpicUpgradesController::Instance(); Affordable()) {
        epic->Upgrade(upgrade_, true);
    }
}

EpicUpgradesView::EpicUpgradesView() {
    AddCall("OnButtonClose", [this] { Hide(); });
}

void EpicUpgradesView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("content", content_);
    fields.Field("groupTemplate", groupTemplate_);
    fields.Field("itemTemplate", itemTemplate_);
}

// Both registrations must be matched in OnDestroy, or the events would still be sent to a
// destroyed view.
void EpicUpgradesView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &EpicUpgradesView::OnPostEverythingLoaded);
    EventsController::RegisterListener(
        Controllers::Gameplay::EpicUpgradesControllerEventType::EpicUpgradeUpgraded, this,
        &EpicUpgradesView::RefreshItems);
}

void EpicUpgradesView::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &EpicUpgradesView::OnPostEverythingLoaded);
    EventsController::UnregisterListener(
        Controllers::Gameplay::EpicUpgradesControllerEventType::EpicUpgradeUpgraded, this,
        &EpicUpgradesView::RefreshItems);
}

void EpicUpgradesView::OnPostEverythingLoaded() {
    const EpicUpgradesController* epic = EpicUpgradesController::Instance();
    // A header already in groups_ means the list was built, so a repeated event adds no second
    // copy.
    if (epic == nullptr || content_ == nullptr || !groups_.empty()) {
        return;
    }
    const auto& terms = engine().Facility<platform::Localization>();
    for (Data::EpicUpgradeGroupType group : epic->GetEpicUpgradeGroupTypes()) {
        platform::GameObject* header = engine().Instantiate(groupTemplate_, content_);
        auto* groupItem =
            header != nullptr ? header->GetComponent<EpicUpgradeGroupItem>() : nullptr;
        if (groupItem == nullptr) {
            return;
        }
        const std::string title = epic->GetGroupTranslationByType(group);
        // The controller returns a localization key. An empty one is passed on without a lookup,
        // which makes SetTitle hide the header.
        groupItem->SetTitle(title.empty() ? std::string() : terms.Get(title));
        groups_.push_back(groupItem);
        for (EpicUpgrade* upgrade : epic->GetUpgrades(group)) {
            // Skipped upgrades get no row at all, so items_ may hold fewer entries than the
            // controller has upgrades.
            if (!upgrade->Data().isVisibleInEpicUpgradeView) {
                continue;
            }
            platform::GameObject* row = engine().Instantiate(itemTemplate_, content_);
            auto* item = row != nullptr ? row->GetComponent<EpicUpgradeItem>() : nullptr;
            if (item == nullptr) {
                return;
            }
            row->SetName(upgrade->Data().name);
            // The upgrade comes first, since UpdateView draws nothing without it.
            item->Set(upgrade);
            item->UpdateView();
            items_.push_back(item);
        }
    }
}

// Redraws every row, not just the upgraded one, as the listener is not told which it was.
void EpicUpgradesView::RefreshItems() {
    for (EpicUpgradeItem* item : items_) {
        item->UpdateView();
    }
}

void EpicUpgradesView::LateUpdate() {
    // Changed is asked first, so the watch runs on hidden frames as well.
    if (language_.Changed(engine()) && IsVisible()) {
        RefreshItems();
    }
}

}  // namespace Brimvale::UI
