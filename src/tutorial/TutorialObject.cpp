/*
 * Reads a marker's type from its content name. Without an "objectType" field the marker keeps
 * ObjectType::None, while a name that matches no type is reported through Fail.
 */
#include "tutorial/TutorialObject.h"

#include <string>

#include "platform/scene/FieldReader.h"

namespace Brimvale::Controllers {

void TutorialObject::Configure(platform::FieldReader& fields) {
    if (!fields.Has("objectType")) {
        return;
    }
    std::string name;
    fields.Field("objectType", name);
    const auto type = ObjectTypeFromName(name);
    if (!type) {
        fields.Fail("objectType", "'" + name + "' is not a tutorial marker type");
    }
    type_ = *type;
}

}  // namespace Brimvale::Controllers
