#pragma once
// Internal to the tween library: the state of one tween and what it changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

// Writes a tween's values into its target.
class Tweener {
public:
    virtual ~Tweener() = default;
    // Captures the start values; runs when the delay has passed.
    virtual void Begin() = 0;
    // `eased` is the eased progress of the current loop, `progress` the plain one.
    virtual void Apply(float eased, float progress) = 0;
};

struct SequenceItem {
    double at = 0;
    uint32_t slot = 0;  // the nested tween, unless this is a callback
    std::function<void()> callback;
};

struct TweenState {
    std::unique_ptr<Tweener> tweener;  // none for sequences
    std::vector<SequenceItem> items;   // sequences only
    const void* target = nullptr;
    Ref<const Component> targetLink;
    Ref<const Component> ownerLink;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    double position = 0;      // seconds since creation, delay included, over all loops
    double sequenceTime = 0;  // sequences: the time their items were last moved to
    double lastInsert = 0;    // sequences: where Join places the next item
    float duration = 0;       // one loop
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool hasTargetLink = false;
    bool hasOwnerLink = false;
    bool isSequence = false;
    bool nested = false;  // played by a sequence
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool completing = false;
    bool killed = false;
    bool sequenceFresh = true;  // sequences: callbacks at the current time have not fired yet
};

}  // namespace platform
