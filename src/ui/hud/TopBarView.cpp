/*
 * Keeps the three counters in step with the wallet and the sections controller. Enabling registers
 * the listeners and then redraws everything, because changes made while disabled were not heard.
 * The events carry no amounts: the handlers read the current value from the controllers, and Show
 * writes it only when the text differs. The cash and diamonds counters each have their own tween,
 * which Punch builds when needed and restarts.
 */
#include "ui/hud/TopBarView.h"

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SceneEvent.h"
#include "data/SectionType.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/GameController.h"
#include "economy/GameControllerEvent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "ui/hud/OpenView.h"
#include "ui/hud/TopView.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::EpicUpgradesControllerEventType;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::GameControllerEvent;
using Controllers::Gameplay::SectionsController;
using Controllers::Gameplay::SectionsControllerEvent;
using Utils::Extensions;

// Accepts a missing text, and leaves the text alone when a new amount formats to the same string
// as before.
void Show(platform::ui::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) {
        text->SetText(value);
    }
}

}  // namespace

void TopBarView::Configure(platform::FieldReader& fields) {
    fields.Reference("cash", cash_);
    fields.Reference("diamonds", diamonds_);
    fields.Reference("cashPerMinute", cashPerMinute_);
}

void TopBarView::OnEnable() {
    Listen(true);
    UpdateView();
    UpdateEarnings();
}

void TopBarView::OnDisable() {
    Listen(false);
}

// One list serves both directions, so whatever is registered on enabling is also unregistered on
// disabling. A listener added elsewhere would need its own removal, or it would still be called
// while the bar is disabled.
void TopBarView::Listen(bool on) {
    EventsController::SetListener(on, GameControllerEvent::MoneyValueChanged, this,
                                  &TopBarView::OnMoneyChanged);
    EventsController::SetListener(on, GameControllerEvent::DiamondsValueChanged, this,
                                  &TopBarView::OnDiamondsChanged);
    EventsController::SetListener(on, SceneEvent::PostEverythingLoaded, this,
                                  &TopBarView::OnEverythingLoaded);
    EventsController::SetListener(on, SectionsControllerEvent::SectionBought, this,
                                  &TopBarView::UpdateEarnings);
    EventsController::SetListener(on, SectionsControllerEvent::SectionUpgraded, this,
                                  &TopBarView::UpdateEarnings);
    EventsController::SetListener(on, EpicUpgradesControllerEventType::EpicUpgradeUpgraded, this,
                                  &TopBarView::UpdateEarnings);
}

void TopBarView::UpdateView() {
    // Without a wallet the counters keep what they show; the redraw after loading fills them in
    // later.
    if (const GameController* wallet = GameController::Instance()) {
        Show(cash_, Extensions::ToMoneyString(wallet->Money(), 1.0f, true));
        Show(diamonds_, Extensions::ToDiamondString(wallet->Diamonds(), 1.0f));
    }
}

void TopBarView::OnEverythingLoaded() {
    UpdateView();
    UpdateEarnings();
}

void TopBarView::OnMoneyChanged(bool punch) {
    // The flag decides only about the animation; the amount is refreshed either way.
    if (punch) {
        Punch(cash_, cashTween_);
    }
    if (const GameController* wallet = GameController::Instance()) {
        Show(cash_, Extensions::ToMoneyString(wallet->Money(), 1.0f, true));
    }
}

void TopBarView::OnDiamondsChanged(bool punch) {
    if (punch) {
        Punch(diamonds_, diamondsTween_);
    }
    if (const GameController* wallet = GameController::Instance()) {
        Show(diamonds_, Extensions::ToDiamondString(wallet->Diamonds(), 1.0f));
    }
}

void TopBarView::UpdateEarnings() {
    if (const SectionsController* sections = SectionsController::Instance()) {
        // None is passed in place of a single section because this counter stands for the whole
        // resort.
        Show(cashPerMinute_,
             Extensions::ToGoodString(sections->GetMoneyEarningsPerMinute(Data::SectionType::None),
                                      false) +
                 "/min");
    }
}

// One punch per counter, built once and restarted: a burst of arriving coins punches the counter
// once per coin without piling up tweens.
void TopBarView::Punch(platform::ui::Text* text, platform::Tween& tween) {
    if (text == nullptr) {
        return;
    }
    // The tween is a reference to the caller's member, so what is built here is found again at the
    // next punch. An inactive one covers the first punch and any later time when the tween is
    // gone.
    if (!tween.IsActive()) {
        platform::TweenSystem* tweens = platform::TweenSystem::Of(text->engine());
        if (tweens == nullptr) {
            return;
        }
        // Turning auto-kill off keeps the finished tween for the next restart; otherwise each
        // punch after a completed one would have to build a new tween. The link ties its life to
        // the text it scales.
        tween = tweens->PunchScale(text->transform(), glm::vec3(0.3f), 0.2f, 1, 1.0f)
                    .SetAutoKill(false)
                    .SetLink(*text);
    }
    // Restarting goes back to the beginning, so a second coin 0.1 seconds into the 0.2 second
    // punch starts it over instead of adding to a scale that is already enlarged.
    tween.Restart();
}

void TopBarView::Call(std::string_view method) {
    if (method == "OnButtonDiamonds") {
        OnButtonDiamonds();
    }
}

void TopBarView::OnButtonDiamonds() {
    const TopView* top = TopView::Instance();
    // The press does nothing while the top row is missing or inactive in the hierarchy.
    if (top != nullptr && top->IsVisible()) {
        OpenView("EpicUpgradesView");
    }
}

}  // namespace Brimvale::UI
