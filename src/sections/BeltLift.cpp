/*
 * Binds the lift's two locator ids to transform pointers, which are null until set.
 */
#include "sections/BeltLift.h"

#include "platform/scene/FieldReader.h"

namespace Brimvale::Components {

void BeltLift::Configure(platform::FieldReader& fields) {
    fields.Reference("useLocator", useLocator_);
    fields.Reference("endLocator", endLocator_);
}

}  // namespace Brimvale::Components
