/*
 * Carries out a purchase by tapping and pressing, with each action sent as a console command and
 * its JSON answer read back. Press asks ButtonOf which button makes the purchase, has Open bring
 * that button's view on screen, and then judges success by the money in the wallet. Wait steps the
 * engine between actions so that views can finish sliding before the next one.
 */
#include "lab/console/ScreenPresses.h"

#include <string>

#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "lab/console/ScreenTargets.h"
#include "platform/time/Engine.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/panels/SectionPanelView.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {
namespace {

using UI::PurchaseKind;
using UI::PurchaseOption;
using Controllers::Gameplay::SectionsController;
using nlohmann::json;

// A panel slides in (or out) within this much game time.
constexpr double kSlide = 0.6;

// An empty target means that no button makes the purchase; Press tests for that before it opens a
// view.
struct Button {
    std::string target;  // what to tap
    std::string view;
    std::string path;  // below the view
};

// Which button of which screen makes the purchase; empty when there is none.
Button ButtonOf(const PurchaseOption& option) {
    if (option.kind == PurchaseKind::Demons || option.kind == PurchaseKind::Sinners) {
        return {"DemonCave", "UpgradeDemonSpawnerView",
                option.kind == PurchaseKind::Demons ? "Panel/DemonsItem/Button"
                                                    : "Panel/SinnersItem/Button"};
    }
    const SectionsController* registry = SectionsController::Instance();
    Components::SectionBase* section =
        registry != nullptr ? registry->GetSectionByType(option.section) : nullptr;
    if (section == nullptr) {
        return {};
    }
    const std::string name(Data::SectionTypeName(option.section));
    // Tested before BuySection on purpose: buying the lifts falls through to their stands button,
    // whereas the check below would send it to the build list.
    if (dynamic_cast<Components::SectionLifts*>(section) != nullptr) {
        const char* path = option.kind == PurchaseKind::Processing   ? "Panel/ProcessingItem/Button"
                           : option.kind == PurchaseKind::LiftsQueue ? "Panel/QueueItem/Button"
                                                                     : "Panel/StandsItem/Button";
        return {name, "UpgradeSectionLiftsView", path};
    }
    if (option.kind == PurchaseKind::BuySection) {
        return {"Office", "BuildSectionView", "Panel/Rows/" + name + "/Button"};
    }
    if (dynamic_cast<Components::SectionParkEntrance*>(section) != nullptr) {
        // Stands count from 0 in the option but from 1 in the panel's paths, so stand 0 is pressed
        // at "Panel/StandList/Stand1/Button".
        const std::string path =
            option.kind == PurchaseKind::Profit ? "Panel/ProfitItem/Button"
            : option.kind == PurchaseKind::Stands
                ? "Panel/StandList/AddStandItem/Button"
                : "Panel/StandList/Stand" + std::to_string(option.stand + 1) + "/Button";
        return {name, "UpgradeSectionParkEntranceView", path};
    }
    const char* path = option.kind == PurchaseKind::Profit   ? "Panel/ProfitItem/Button"
                       : option.kind == PurchaseKind::Stands ? "Panel/StandsItem/Button"
                                                             : "Panel/ProcessingItem/Button";
    return {name, "UpgradeSectionUniversalView", path};
}

}  // namespace

// The answer has to be valid JSON, since parse throws on other text.
json ScreenPresses::Ask(const std::string& command) {
    return json::parse(console_.Execute(command));
}

void ScreenPresses::Wait(double seconds) {
    // Rounds up to whole frames: waiting 0.6 s with frames of 0.25 s steps three times, 0.75 s in
    // all. The frame length must be above zero or the loop would not end.
    for (double waited = 0; waited < seconds; waited += frameSeconds_) {
        engine_.Step(frameSeconds_);
    }
}

void ScreenPresses::CloseViews() {
    // Views can lie on top of each other, so it goes back until none is visible. The limit of six
    // tries keeps a view that will not close from holding the loop forever.
    for (int tries = 0; tries < 6 && !Ask("views")["visible"].empty(); ++tries) {
        Ask("back");
        Wait(kSlide);
    }
}

// Returns true only when the view is visible at the end, either because it already was for this
// target or because the tap opened it.
bool ScreenPresses::Open(const std::string& target, const std::string& view, bool panelOfSection) {
    const auto* views = Controllers::Project::CanvasController::Instance();
    UI::BaseView* open = views != nullptr ? views->GetView(view) : nullptr;
    if (open != nullptr && open->IsVisible()) {
        const auto* panel = dynamic_cast<const UI::SectionPanelView*>(open);
        // One panel view serves several sections, so being visible is not enough: it must also
        // show the section asked for, or the press would upgrade another one. Views not tied to a
        // section skip this test.
        const bool sameSection =
            !panelOfSection || (panel != nullptr && panel->section() != nullptr &&
                                Data::SectionTypeName(panel->section()->Type()) == target);
        if (sameSection) {
            return true;
        }
    }
    CloseViews();
    ScreenTarget where = FindScreenTarget(engine_, target);
    if (!where.visible) {
        // The screen point was worked out for the old camera position, so after the move and one
        // frame the target is looked up again. If it is still out of view, no tap is sent.
        Ask("camera focus " + std::to_string(where.world.x) + " " + std::to_string(where.world.z));
        Wait(frameSeconds_);
        where = FindScreenTarget(engine_, target);
    }
    if (!where.visible) {
        return false;
    }
    Ask("tap " + std::to_string(where.screen.x) + " " + std::to_string(where.screen.y));
    Wait(kSlide);
    return open != nullptr && open->IsVisible();
}

bool ScreenPresses::Press(const PurchaseOption& option) {
    const Button button = ButtonOf(option);
    // An empty target ends the test before Open is called. The last argument is false for the two
    // views that are not bound to one section.
    if (button.target.empty() ||
        !Open(button.target, button.view,
              button.view != "UpgradeDemonSpawnerView" && button.view != "BuildSectionView")) {
        return false;
    }
    const std::string id = button.view + "/" + button.path;
    const auto* wallet = Controllers::Gameplay::GameController::Instance();
    // Read after the view has opened, so money that changed while panels were sliding does not
    // enter the comparison.
    const double before = wallet != nullptr ? wallet->Money() : 0;
    const json pressed = Ask("press " + id);
    if (!pressed.contains("pressed")) {
        return false;
    }
    // An accepted press is not enough: the purchase counts only if the wallet holds less than
    // before. Without a wallet the answer is false.
    return wallet != nullptr && wallet->Money() < before;
}

}  // namespace Brimvale
