#include "platform/tween/LifeLink.h"

#include "platform/scene/GameObject.h"

namespace platform {

LifeLink* LifeLink::On(GameObject& object) {
    if (object.IsDestroyed()) {
        return nullptr;
    }
    if (auto* link = object.GetComponent<LifeLink>()) {
        return link;
    }
    auto& link = object.AddComponent<LifeLink>();
    link.SetEnabled(false);  // it needs no per-frame hooks; its life cell is all that counts
    return &link;
}

}  // namespace platform
