/*
 * Shows and hides a panel and tells the rest of the interface about it through events. `Awake`
 * finds the optional parts, `Start` announces the view and may hide it, and `Show` and `Hide` then
 * switch the canvas, or the object when there is no canvas. Hiding can take two steps: `Hide`
 * starts the animation, and `StartHide` does the switching and raises the event once it ends.
 */
#include "ui/views/BaseView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/EventsController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/BaseViewEvent.h"
#include "ui/views/DisableCameraRendering.h"
#include "ui/views/IShowHideAnimation.h"

namespace Brimvale::UI {

void BaseView::Configure(platform::FieldReader& fields) {
    fields.Field("autoHideOnStart", autoHideOnStart_);
}

// A part the object lacks stays null, and the code below checks for that before each use.
void BaseView::Awake() {
    canvas_ = gameObject().GetComponent<platform::ui::Canvas>();
    raycaster_ = gameObject().GetComponent<platform::ui::GraphicRaycaster>();
    showHideAnimation_ = gameObject().GetComponent<IShowHideAnimation>();
    disableCameraRendering_ = gameObject().GetComponent<DisableCameraRendering>();
}

void BaseView::Start() {
    // Announced before hiding, so the listeners know the view before they can hear that it hides.
    EventsController::TriggerEvent(BaseViewEvent::ViewCreated, static_cast<BaseView*>(this));
    if (autoHideOnStart_) {
        Hide(true);
    }
}

void BaseView::Show() {
    // Runs even when the view is already visible and the rest is skipped, so an override must
    // stand being called again.
    OnBeforeShowing();
    if (canvas_ != nullptr) {
        if (canvas_->enabled()) {
            return;
        }
        canvas_->SetEnabled(true);
        if (raycaster_ != nullptr) {
            raycaster_->SetEnabled(true);
        }
    } else {
        if (gameObject().activeInHierarchy()) {
            return;
        }
        gameObject().SetActive(true);
    }
    if (disableCameraRendering_ != nullptr) {
        disableCameraRendering_->DisableCamera();
    }
    if (showHideAnimation_ != nullptr) {
        showHideAnimation_->StartShowTween();
    }
    // Raised before the hook, so `OnShow` runs when listeners have already dealt with the showing.
    EventsController::TriggerEvent(BaseViewEvent::ViewShowStarted, static_cast<BaseView*>(this));
    OnShow();
}

void BaseView::Hide(bool useTween) {
    // The camera comes back when hiding begins, not when the animation ends.
    if (disableCameraRendering_ != nullptr) {
        disableCameraRendering_->EnableCamera();
    }
    if (useTween && showHideAnimation_ != nullptr) {
        // The view may be destroyed while the animation runs, so the callback asks the reference
        // for it instead of using `this`.
        platform::Ref<BaseView> self(this);
        showHideAnimation_->StartHideTween([self] {
            if (BaseView* view = self.Get()) {
                view->StartHide();
            }
        });
        return;
    }
    StartHide();
}

void BaseView::StartHide() {
    bool wasVisible = false;
    if (canvas_ != nullptr) {
        if (canvas_->enabled()) {
            wasVisible = true;
            canvas_->SetEnabled(false);
            if (raycaster_ != nullptr) {
                raycaster_->SetEnabled(false);
            }
        }
    } else if (gameObject().activeInHierarchy()) {
        wasVisible = true;
        gameObject().SetActive(false);
    }
    // Hiding a hidden view raises no event. If two hide animations finish in turn, only the first
    // one reports.
    if (!wasVisible) {
        return;
    }
    EventsController::TriggerEvent(BaseViewEvent::ViewHideStarted, static_cast<BaseView*>(this));
    OnHide();
}

// Stays true during the hide animation, since the canvas or object is switched off only at its
// end.
bool BaseView::IsVisible() const {
    return canvas_ != nullptr ? canvas_->enabled() : gameObject().activeInHierarchy();
}

std::string BaseView::TypeName() const {
    if (!typeName_.empty()) {
        return typeName_;
    }
    // `typeid` on the object gives the derived class. A first call from a constructor would cache
    // the class under construction instead.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // `__cxa_demangle` allocates its result with `malloc`, hence `std::free`.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    // Drops the namespaces: "Brimvale::UI::ExitGameView" becomes "ExitGameView".
    typeName_ = colon == std::string::npos ? name : name.substr(colon + 2);
    return typeName_;
}

// Must accept the same names as `Call`. There the two built-in ones win over a handler added under
// the same name.
bool BaseView::HasCall(std::string_view method) const {
    return method == "Show" || method == "Hide" || calls_.Has(method);
}

void BaseView::Call(std::string_view method) {
    if (method == "Show") {
        Show();
    } else if (method == "Hide") {
        Hide();
    } else {
        calls_.Invoke(method);
    }
}

}  // namespace Brimvale::UI
