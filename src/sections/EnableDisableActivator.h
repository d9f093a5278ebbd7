#pragma once
// Swaps scenery with its own activation: while it is active the objects to disable are off;
// when it goes inactive the objects to enable come on. Paired with EnableDisableWithSection it
// turns, say, a fence into an open path when a section is bought.
//
// "objectsToDisable" / "objectsToEnable" are object ids; each object must carry a component
// (a renderer, typically), through which it is referenced.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Brimvale::Components {

class EnableDisableActivator : public platform::Component {
public:
    // "unparentOnStart", "objectsToDisable", "objectsToEnable", "IsActive".
    void Configure(platform::FieldReader& fields) override;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool value) { isActive_ = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetAllActive(const std::vector<platform::Ref<platform::Component>>& objects,
                             bool active);

    bool unparentOnStart_ = true;
    bool isActive_ = true;
    // Filled when the scene's references resolve; kept as Refs once awake, since the objects
    // leave this hierarchy and may be destroyed first.
    std::vector<platform::Component*> configuredToDisable_;
    std::vector<platform::Component*> configuredToEnable_;
    std::vector<platform::Ref<platform::Component>> objectsToDisable_;
    std::vector<platform::Ref<platform::Component>> objectsToEnable_;
};

}  // namespace Brimvale::Components
