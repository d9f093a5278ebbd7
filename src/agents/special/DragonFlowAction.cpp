/*
 * Plays a list of steps by index, with -1 meaning idle, and moves on by at most one step per
 * Update.
 */
#include "agents/special/DragonFlowAction.h"

#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"

void DragonFlowSequence::Configure(platform::FieldReader& fields) {
    fields.References("actions", actions_);
}

void DragonFlowSequence::Play() {
    current_ = actions_.empty() ? -1 : 0;
    begun_ = false;
}

void DragonFlowSequence::Update() {
    if (current_ < 0) {
        return;
    }
    DragonFlowAction* action = actions_[static_cast<size_t>(current_)];
    // A null entry is skipped, at the cost of one frame.
    if (action != nullptr) {
        // The frame of Begin has no Step, so a step gets its first deltaTime a frame later.
        if (!begun_) {
            begun_ = true;
            action->Begin();
        } else {
            action->Step(engine().time().deltaTime);
        }
        if (!action->Finished()) {
            return;
        }
    }
    begun_ = false;
    ++current_;
    if (current_ >= static_cast<int>(actions_.size())) {
        current_ = -1;
    }
}
