#pragma once
// A panel of the interface. It lives in the scene from the start, announces itself to the
// view manager when it first starts and hides itself (unless told not to); then it is shown
// and hidden on demand. With a canvas, showing switches the canvas (and its pointer tester)
// on without touching the object; without one, the object itself is activated.
//
// Derived views override the hooks they need; content can call "Show" and "Hide" and every
// button handler a derived view offers (`AddCall`).

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "ui/NamedCalls.h"

namespace platform::ui {
class Canvas;
class GraphicRaycaster;
}  // namespace platform::ui

namespace Brimvale::UI {

class DisableCameraRendering;
class IShowHideAnimation;

class BaseView : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;

    virtual void Show();
    void Hide() { Hide(true); }
    void Hide(bool useTween);
    bool IsVisible() const;
    virtual void OnHideWithEscape() {}

    // The view's run-time type ("ExitGameView"), as the console and the overlay list name it.
    std::string TypeName() const;
    // Whether the view is of the named type or derives from it.
    virtual bool IsViewOfType(std::string_view type) const { return type == TypeName(); }

    platform::ui::Canvas* canvas() const { return canvas_; }
    bool autoHideOnStart() const { return autoHideOnStart_; }

    bool HasCall(std::string_view method) const override;
    void Call(std::string_view method) override;

protected:
    // The creation hook: finds the canvas, pointer tester, animation and camera switch.
    void Awake() override;
    // The start hook: registers, then hides when configured to.
    void Start() override;
    virtual void OnBeforeShowing() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    // A button handler content may bind to.
    void AddCall(std::string name, std::function<void()> call) {
        calls_.Add(std::move(name), std::move(call));
    }
    template <class Self>
    void AddCall(std::string name, void (Self::*method)()) {
        calls_.Add(std::move(name), [this, method] { (static_cast<Self*>(this)->*method)(); });
    }

private:
    void StartHide();

    bool autoHideOnStart_ = true;
    platform::ui::Canvas* canvas_ = nullptr;
    platform::ui::GraphicRaycaster* raycaster_ = nullptr;
    IShowHideAnimation* showHideAnimation_ = nullptr;
    DisableCameraRendering* disableCameraRendering_ = nullptr;
    NamedCalls calls_;
    mutable std::string typeName_;  // asked for every frame by whoever checks for open views
};

}  // namespace Brimvale::UI
