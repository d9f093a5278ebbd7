#pragma once
// Plays a small scene reaction when the section it belongs to is upgraded, while its stand is
// in use. It sits on a service spot of a section model.
//
// The reaction ("onUpgraded") is data: "toggleObjects", object ids whose active state flips on
// every run (each object must carry a component, through which it is referenced). With
// "invokeOnStart" (default true) it also runs once in its start step.

#include <any>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Modules::Tessel {
class IProgressableObjective;
}

namespace Brimvale::Components {

class SectionBase;

class InvokeExtraActionsWhenSectionUpgraded : public platform::Component {
public:
    // "invokeOnStart", "toggleObjects".
    void Configure(platform::FieldReader& fields) override;

    // Runs the configured reaction once.
    void InvokeOnUpgraded();
    bool InvokeOnStart() const { return invokeOnStart_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSectionUpgraded(const std::any& payload);

    bool invokeOnStart_ = true;
    std::vector<platform::Component*> configuredToggleObjects_;
    std::vector<platform::Ref<platform::Component>> toggleObjects_;
    Modules::Tessel::IProgressableObjective* thisProgressable_ = nullptr;
};

}  // namespace Brimvale::Components
