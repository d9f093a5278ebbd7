/*
 * Fills the booster rows of an attraction's panel and runs the detail view in which the next level
 * is bought. A row looks up its booster in Set and keeps it; OnButtonOpen passes that booster and
 * its section to ShowFor, which stores both before showing, because the redraw reads them. Update
 * then keeps the upgrade button in step with the wallet, and OnButtonUpgrade buys a level and
 * redraws. Boosters and sections are held as plain pointers that are never deleted here.
 */
#include "ui/panels/BoosterViews.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/Extensions.h"
#include "data/BoosterData.h"
#include "data/SectionData.h"
#include "economy/GameController.h"
#include "meta/Booster.h"
#include "meta/BoostersController.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionBase.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::Booster;
using Controllers::Gameplay::BoostersController;
using Controllers::Gameplay::GameController;

// "25%": a bonus as a whole percent.
std::string Percent(double multiplier) {
    // The multiplier is a fraction: 0.25 becomes 25.0 and prints "25%". Decimals are rounded away,
    // so 0.126 prints "13%" and a bonus below half a percent reads "0%".
    return fmt::format("{:.0f}%", multiplier * 100.0);
}

// 0 profit, 1 discount, 2 speed; the by-type texts and looks are indexed by it.
size_t TypeIndex(Data::BoosterType type) {
    // Profit has no case of its own and shares the default with None, so the result stays within 0
    // to 2 and can index the three-element arrays unchecked.
    switch (type) {
        case Data::BoosterType::Discount:
            return 1;
        case Data::BoosterType::Speed:
            return 2;
        default:
            return 0;
    }
}

// Localization keys, not texts. The order must follow TypeIndex: Speed gives 2, which picks
// "BoosterViewTitleSpeed" here and "bolt" in icons_.
constexpr std::array<const char*, 3> kTitles{"BoosterViewTitleProfit", "BoosterViewTitleDiscount",
                                             "BoosterViewTitleSpeed"};
// These terms are formatted with two arguments, the section's name first and the bonus per level
// second.
constexpr std::array<const char*, 3> kDescriptions{"BoosterViewDescriptionProfit",
                                                   "BoosterViewDescriptionDiscount",
                                                   "BoosterViewDescriptionSpeed"};

}  // namespace

void BoosterItem::Configure(platform::FieldReader& fields) {
    fields.Enum("boosterType", boosterType_,
                {{"Profit", Data::BoosterType::Profit},
                 {"Discount", Data::BoosterType::Discount},
                 {"Speed", Data::BoosterType::Speed}});
    fields.Reference("bonusText", bonusText_);
    fields.Reference("levelText", levelText_);
    fields.Reference("shine", shine_);
}

// HasCall in the header accepts the same single name; a new button call has to be added in both
// places.
void BoosterItem::Call(std::string_view method) {
    if (method == "OnButtonOpen") {
        OnButtonOpen();
    }
}

void BoosterItem::Set(const Components::SectionBase* section) {
    const BoostersController* boosters = BoostersController::Instance();
    Booster* booster = boosters != nullptr && section != nullptr
                           ? boosters->GetBooster(section->Type(), boosterType_)
                           : nullptr;
    // Nothing has been assigned yet, so a failed lookup leaves the earlier booster, section and
    // texts together as a matching set.
    if (booster == nullptr) {
        return;
    }
    booster_ = booster;
    section_ = section;
    const auto& terms = engine().Facility<platform::Localization>();
    ShowText(bonusText_, Percent(boosters->GetBonusMultiplier(booster)));
    ShowText(levelText_, terms.Get("Level") + " " + std::to_string(booster->Level()));
}

void BoosterItem::SetShine(bool on) {
    ShowObject(shine_, on);
}

// Does nothing until Set has found a booster, since the view has nothing to describe without one.
void BoosterItem::OnButtonOpen() {
    auto* views = Controllers::Project::CanvasController::Instance();
    auto* view = views != nullptr ? views->GetView<BoosterView>() : nullptr;
    if (view != nullptr && booster_ != nullptr) {
        view->ShowFor(booster_, section_);
    }
}

BoosterView::BoosterView() {
    AddCall("OnButtonClose", [this] { Hide(); });
    AddCall("OnButtonUpgrade", &BoosterView::OnButtonUpgrade);
}

void BoosterView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("titleText", titleText_);
    fields.Reference("descriptionText", descriptionText_);
    fields.Reference("upgradePercentText", upgradePercentText_);
    fields.Reference("priceText", priceText_);
    fields.Reference("upgradeButton", upgradeButton_);
    fields.Reference("icon", icon_);
    fields.Reference("background", background_);
}

void BoosterView::ShowFor(Booster* booster, const Components::SectionBase* section) {
    booster_ = booster;
    section_ = section;
    Show();
}

// The null checks come first because the later terms use those pointers, and the level limit is
// tested before the price, so no price is asked for a booster at its maximum.
bool BoosterView::CanUpgrade() const {
    const BoostersController* boosters = BoostersController::Instance();
    const GameController* wallet = GameController::Instance();
    return booster_ != nullptr && boosters != nullptr && wallet != nullptr &&
           !boosters->HasMaxLevel(booster_) &&
           wallet->HasDiamonds(boosters->GetUpgradePrice(booster_));
}

void BoosterView::UpdateView() {
    const BoostersController* boosters = BoostersController::Instance();
    if (booster_ == nullptr || boosters == nullptr) {
        return;
    }
    const auto& terms = engine().Facility<platform::Localization>();
    const Data::BoosterData& data = booster_->Data();
    const size_t type = TypeIndex(data.boosterType);
    // The gain of one level, not the booster's present total: 0.05 reads "5%" at level 1 and at
    // level 10 alike. It serves both the description and the upgrade caption.
    const std::string perLevel = Percent(data.bonusPerLevelMultiplier);
    // The section is optional here; without it or its data the description is formatted with an
    // empty name.
    const std::string sectionName = section_ != nullptr && section_->Data() != nullptr
                                        ? terms.Get(section_->Data()->sectionName)
                                        : std::string();
    ShowText(titleText_, terms.Get(kTitles[type]));
    const std::array<std::string, 2> description{sectionName, perLevel};
    ShowText(descriptionText_, terms.Format(kDescriptions[type], description));
    const std::array<std::string, 1> percent{perLevel};
    ShowText(upgradePercentText_, terms.Format("BoosterViewUpgradePercent", percent));
    if (icon_ != nullptr) {
        icon_->SetSprite(icons_[type]);
    }
    if (background_ != nullptr && background_->color() != colors_[type]) {
        background_->SetColor(colors_[type]);
    }
    // At the maximum there is no next level to price, so the "LevelMax" term takes the place of
    // the diamond amount.
    ShowText(priceText_,
             boosters->HasMaxLevel(booster_)
                 ? terms.Get("LevelMax")
                 : Utils::Extensions::ToDiamondString(boosters->GetUpgradePrice(booster_)));
}

// Polled each frame while visible, because the diamond balance can change without any call to this
// view. The button is written to only when its state differs.
void BoosterView::Update() {
    if (IsVisible() && upgradeButton_ != nullptr &&
        upgradeButton_->interactable() != CanUpgrade()) {
        upgradeButton_->SetInteractable(CanUpgrade());
    }
}

void BoosterView::LateUpdate() {
    // Changed is asked before IsVisible, so the watch also runs while the view is hidden. A hidden
    // view can skip the redraw, as OnBeforeShowing does one anyway.
    if (language_.Changed(engine()) && IsVisible()) {
        UpdateView();
    }
}

void BoosterView::OnButtonUpgrade() {
    BoostersController* boosters = BoostersController::Instance();
    // Tested again at the press, since the button's state dates from the last Update. The redraw
    // afterwards shows the price of the following level, or "LevelMax".
    if (boosters != nullptr && CanUpgrade()) {
        boosters->Upgrade(booster_);
        UpdateView();
    }
}

}  // namespace Brimvale::UI
