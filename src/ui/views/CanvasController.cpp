/*
 * Keeps track of the interface's views purely from the events they raise. `views_` holds the
 * announced ones in order of arrival, `visibleViews_` the shown ones with the latest at the back,
 * and `currentView_` the one chosen through `ChangeViewTo`. The handlers keep these three in step,
 * and the queries and the hiding of the last view work from them.
 */
#include "ui/views/CanvasController.h"

#include <algorithm>

#include "core/EventsController.h"
#include "ui/BaseViewEvent.h"

namespace Brimvale::Controllers::Project {
namespace {

// The pointer form of `any_cast` gives null on a mismatch instead of throwing. It needs the exact
// type `BaseView*`, which is why the views cast `this` before sending it.
UI::BaseView* ViewOf(const std::any& payload) {
    const auto* view = std::any_cast<UI::BaseView*>(&payload);
    return view != nullptr ? *view : nullptr;
}

}  // namespace

void CanvasController::OnEnable() {
    // A view announces itself from its `Start`, so this has to be registered by then or the view
    // is missing from `views_`.
    EventsController::RegisterListener(UI::BaseViewEvent::ViewCreated, this,
                                       &CanvasController::OnViewCreated);
    EventsController::RegisterListener(UI::BaseViewEvent::ViewDestroyed, this,
                                       &CanvasController::OnViewDestroyed);
    EventsController::RegisterListener(UI::BaseViewEvent::ViewShowStarted, this,
                                       &CanvasController::OnViewShowStarted);
    EventsController::RegisterListener(UI::BaseViewEvent::ViewHideStarted, this,
                                       &CanvasController::OnViewHideStarted);
}

void CanvasController::OnDisable() {
    EventsController::UnregisterListener(UI::BaseViewEvent::ViewCreated, this,
                                         &CanvasController::OnViewCreated);
    EventsController::UnregisterListener(UI::BaseViewEvent::ViewDestroyed, this,
                                         &CanvasController::OnViewDestroyed);
    EventsController::UnregisterListener(UI::BaseViewEvent::ViewShowStarted, this,
                                         &CanvasController::OnViewShowStarted);
    EventsController::UnregisterListener(UI::BaseViewEvent::ViewHideStarted, this,
                                         &CanvasController::OnViewHideStarted);
}

void CanvasController::ChangeViewTo(UI::BaseView* view) {
    if (currentView_ != nullptr) {
        currentView_->Hide();
    }
    // Set after the old view's `Hide`. Without an animation that call raises the hide event at
    // once and clears `currentView_`; with one the event comes later, no longer matches the
    // current view and leaves the new one in place.
    currentView_ = view;
    if (view != nullptr) {
        view->Show();
    }
}

UI::BaseView* CanvasController::GetView(std::string_view typeName) const {
    for (UI::BaseView* view : views_) {
        // Derived types match too, so the earliest announced view that fits is returned.
        if (view->IsViewOfType(typeName)) {
            return view;
        }
    }
    return nullptr;
}

bool CanvasController::IsOverlay(const UI::BaseView& view, bool exactType) {
    return std::any_of(exceptVisibleViewsToHide.begin(), exceptVisibleViewsToHide.end(),
                       [&](std::string_view type) {
                           return exactType ? view.TypeName() == type : view.IsViewOfType(type);
                       });
}

// Views derived from an overlay type are left out here as well, unlike in `OnViewShowStarted`,
// which goes by the exact type.
bool CanvasController::IsAnyViewActive() const {
    return std::any_of(views_.begin(), views_.end(), [](const UI::BaseView* view) {
        return !IsOverlay(*view, false) && view->IsVisible();
    });
}

void CanvasController::HideLastVisibleView() {
    if (visibleViews_.empty()) {
        return;
    }
    // Copied out first, because `Hide` may remove the view from `visibleViews_` before it returns.
    // With an animation the view stays listed until that ends, and the escape hook still runs at
    // once.
    UI::BaseView* last = visibleViews_.back();
    last->Hide();
    last->OnHideWithEscape();
}

void CanvasController::OnViewCreated(const std::any& payload) {
    if (UI::BaseView* view = ViewOf(payload)) {
        views_.push_back(view);
    }
}

void CanvasController::OnViewDestroyed(const std::any& payload) {
    UI::BaseView* view = ViewOf(payload);
    // Removed from both lists and from `currentView_`, so no pointer to the destroyed view
    // remains.
    std::erase(views_, view);
    std::erase(visibleViews_, view);
    if (currentView_ == view) {
        currentView_ = nullptr;
    }
}

void CanvasController::OnViewShowStarted(const std::any& payload) {
    UI::BaseView* view = ViewOf(payload);
    // A view already listed keeps its place. One that was hidden and is shown again goes to the
    // back, and so is the next to be hidden.
    if (view == nullptr || IsOverlay(*view, true) ||
        std::find(visibleViews_.begin(), visibleViews_.end(), view) != visibleViews_.end()) {
        return;
    }
    visibleViews_.push_back(view);
}

void CanvasController::OnViewHideStarted(const std::any& payload) {
    UI::BaseView* view = ViewOf(payload);
    if (view == currentView_) {
        currentView_ = nullptr;
    }
    std::erase(visibleViews_, view);
}

}  // namespace Brimvale::Controllers::Project
