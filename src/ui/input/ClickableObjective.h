#pragma once
// A tappable spot outside the sections: the office (opens the build view) and the guard's place.
//
// Content ("ClickableObjective"): "objectiveType" ("None", "Office", "GuardPlace"; a component
// entry's "type" is already its component type).

#include "platform/scene/Component.h"
#include "sections/IClickable.h"

namespace Brimvale::Components {

enum class ObjectiveType : int { None = 0, Office = 1, GuardPlace = 2 };

class ClickableObjective : public platform::Component, public IClickable {
public:
    ObjectiveType Type() const { return type; }
    void SetType(ObjectiveType value) { type = value; }

    void Configure(platform::FieldReader& fields) override;

private:
    ObjectiveType type = ObjectiveType::None;
};

}  // namespace Brimvale::Components
