/*
 * Turns the content's "objectiveType" name into the enum value that says which spot outside the
 * sections this component stands for.
 */
#include "ui/input/ClickableObjective.h"

#include "platform/scene/FieldReader.h"

namespace Brimvale::Components {

void ClickableObjective::Configure(platform::FieldReader& fields) {
    fields.Enum("objectiveType", type,
                {{"None", ObjectiveType::None},
                 {"Office", ObjectiveType::Office},
                 {"GuardPlace", ObjectiveType::GuardPlace}});
}

}  // namespace Brimvale::Components
