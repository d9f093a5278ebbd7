#pragma once
// The plain actions: wait, show or hide an object, switch a canvas group's input, and the
// component that sets a group up when it starts.

#include "tutorial/flow/BaseFlowAction.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class CanvasGroup;
}

namespace TesselModules::FlowActions {

// Waits `seconds` of scaled game time.
class DoWaitForSeconds final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    float seconds_ = 0.0f;
};

// Shows or hides `target`.
class DoSetObjectActive final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::GameObject* target_ = nullptr;
    bool active_ = true;
};

// Sets a group's interactivity and input catching.
class DoCanvasGroupInteractable final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::ui::CanvasGroup* target_ = nullptr;
    bool interactable_ = true;
};

// When it starts: a hidden group is clear and lets the pointer through; a shown one is opaque
// and takes it.
class CanvasGroupInitializer final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Start() override;

private:
    platform::ui::CanvasGroup* target_ = nullptr;
    bool hideOnStart_ = false;
};

}  // namespace TesselModules::FlowActions
