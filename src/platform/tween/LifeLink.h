#pragma once
// An empty component that lets engine facilities holding a plain object (a tween's transform,
// a timeline's binding) tell when that object has been destroyed: a Ref to it empties then.

#include "platform/scene/Component.h"

namespace platform {

class GameObject;

class LifeLink final : public Component {
public:
    // The object's link, added on first use; nullptr for an object already being destroyed.
    static LifeLink* On(GameObject& object);
};

}  // namespace platform
