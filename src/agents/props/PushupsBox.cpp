/*
 * Saves the box's world pose and parent on waking and puts them back on request.
 */
#include "agents/props/PushupsBox.h"

#include "platform/scene/GameObject.h"

void PushupsBox::Awake() {
    basePos_ = transform().position();
    baseRot_ = transform().rotation();
    baseParent_ = transform().parent();
}

void PushupsBox::ResetTransformToBase() {
    transform().SetParent(baseParent_, true);
    // Set after the parent, so the saved world pose has the last word.
    transform().SetPositionAndRotation(basePos_, baseRot_);
}
