#pragma once
// The view manager: the registry of every view, the view opened last (the current view), the
// back stack of views that are visible, and the back button's "close the most recent one".
// Views reach it only through BaseViewEvent on the bus.

#include <any>
#include <array>
#include <string_view>
#include <vector>

#include "core/ServiceSingleton.h"
#include "ui/ViewQueries.h"
#include "ui/views/BaseView.h"

namespace Brimvale::Controllers::Project {

class CanvasController final : public ServiceSingleton<CanvasController>, public UI::IOpenViews {
public:
    // Overlays that never enter the back stack and never count as an open view.
    static constexpr std::array<std::string_view, 4> exceptVisibleViewsToHide{
        "TutorialHandView", "TutorialView", "TutorialOffscreenArrowView",
        "DragonOffscreenArrowView"};

    template <class T>
    void ChangeViewTo() {
        ChangeViewTo(GetView<T>());
    }
    // The same by the view's type name (the console's and content's way).
    void ChangeViewTo(std::string_view typeName) { ChangeViewTo(GetView(typeName)); }

    template <class T>
    T* GetView() const {
        for (UI::BaseView* view : views_) {
            if (auto* typed = dynamic_cast<T*>(view)) {
                return typed;
            }
        }
        return nullptr;
    }
    UI::BaseView* GetView(std::string_view typeName) const;

    bool IsAnyViewActive() const override;
    void HideLastVisibleView();
    std::vector<UI::BaseView*> GetAllBaseViews() const { return views_; }

    const std::vector<UI::BaseView*>& visibleViews() const { return visibleViews_; }
    UI::BaseView* currentView() const { return currentView_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeViewTo(UI::BaseView* view);
    static bool IsOverlay(const UI::BaseView& view, bool exactType);
    void OnViewCreated(const std::any& payload);
    void OnViewDestroyed(const std::any& payload);
    void OnViewShowStarted(const std::any& payload);
    void OnViewHideStarted(const std::any& payload);

    std::vector<UI::BaseView*> views_;
    std::vector<UI::BaseView*> visibleViews_;
    UI::BaseView* currentView_ = nullptr;
};

}  // namespace Brimvale::Controllers::Project
