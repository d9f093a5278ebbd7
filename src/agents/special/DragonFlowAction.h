#pragma once
// One step of the dragon's VIP delivery: begun once, stepped every frame until it has finished.
// The steps and their sequence are small on purpose: each maps onto a flow action (its routine
// is Begin, then Step per frame until Finished), and the sequence onto a flow sequencer.

#include <vector>

#include "platform/scene/Component.h"

class DragonFlowAction : public platform::Component {
public:
    virtual void Begin() {}
    virtual void Step(float /*deltaTime*/) {}
    // Steps that end at once answer true straight after Begin.
    virtual bool Finished() const { return true; }
};

// Runs its steps one after another, one frame apart (a step that ends at once still takes a
// frame), as a flow sequencer does.
//
// Content ("DragonFlowSequence"): "actions" (ids of objects with DragonFlowAction steps).
class DragonFlowSequence : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void Play();
    bool IsPlaying() const { return current_ >= 0; }
    const std::vector<DragonFlowAction*>& actions() const { return actions_; }

protected:
    void Update() override;

private:
    std::vector<DragonFlowAction*> actions_;
    int current_ = -1;
    bool begun_ = false;
};
