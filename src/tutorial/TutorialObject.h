#pragma once
// A scene marker the tutorial steps and the quests' info actions point the camera or the hand
// at, found by its type. Content ("TutorialObject"): "objectType", an ObjectType name (in
// content "type" names the component).

#include "data/TutorialObjectType.h"
#include "platform/scene/Component.h"

namespace Brimvale::Controllers {

class TutorialObject : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    ObjectType Type() const { return type_; }

private:
    ObjectType type_ = ObjectType::None;
};

}  // namespace Brimvale::Controllers
