/*
 * Advances tweens and sequences once per frame and writes their values through each tween's
 * Tweener. Handles name a pooled slot by index and generation; active_ lists the slots Tick
 * visits, and a nested tween leaves that list to be moved by its sequence. Playback runs through
 * Goto, which turns a position in seconds into a loop and a local time, then ApplyLoop, which
 * eases it and either calls the Tweener or moves a sequence's children, each by Goto again.
 * Killing only sets a flag; Collect frees the slots after the frame's moves, so state references
 * outlive the callbacks.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/LifeLink.h"
#include "platform/tween/TweenState.h"

namespace platform {
namespace {

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
// A frame that spans more loops than this applies only the last ones.
constexpr int kMaximumLoopsPerStep = 2;

// Copied before the call: a callback may replace itself.
void Fire(const std::function<void()>& callback) {
    if (callback) {
        std::function<void()> call = callback;
        call();
    }
}

// Delay plus all loops, in seconds. Endless tweens (-1) and a loop count of 0 are measured as one
// loop. Delay 0.5, duration 2 and 3 loops give 6.5.
double TotalLength(const TweenState& tween) {
    return tween.delay + static_cast<double>(tween.duration) * std::max(tween.loops, 1);
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(&engine) {
    engine.AddSystem(FramePhase::AfterRoutines, *this);
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenSystem::~TweenSystem() {
    engine_->RemoveSystem(*this);
}

TweenSystem* TweenSystem::Of(const Engine& engine) {
    return engine.FindFacility<TweenSystem>();
}

// Lower values than before change the limits but remove no slots. Tweens and sequences draw from
// the same pool. Growing slots_ may move the Slot entries, but each TweenState sits behind its own
// pointer, so references to it stay valid.
void TweenSystem::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(tweens, 1);
    sequenceCapacity_ = std::max(sequences, 1);
    const auto wanted = static_cast<size_t>(tweenCapacity_ + sequenceCapacity_);
    slots_.reserve(wanted);
    active_.reserve(wanted);
    while (slots_.size() < wanted) {
        free_.push_back(static_cast<uint32_t>(slots_.size()));
        slots_.push_back(Slot{std::make_unique<TweenState>(), 0, false});
    }
}

uint32_t TweenSystem::Acquire(bool sequence) {
    int& count = sequence ? sequenceCount_ : tweenCount_;
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    bool& warned = sequence ? sequenceCapacityWarned_ : tweenCapacityWarned_;
    if (count >= capacity) {
        if (!warned) {
            log::Warning("{} capacity of {} reached: growing to {}",
                         sequence ? "Sequence" : "Tween", capacity, capacity * 2);
            warned = true;
        }
        // Only the limit doubles; the pool itself grows by one slot below, and only when none is
        // free.
        capacity *= 2;
    }
    ++count;
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{std::make_unique<TweenState>(), 0, false});
    } else {
        // A recycled state already holds its defaults, since Release resets it before handing the
        // slot back.
        slot = free_.back();
        free_.pop_back();
    }
    slots_[slot].used = true;
    return slot;
}

// Frees a sequence's nested tweens along with it, at any depth. The state is reset in place, so
// nobody may still be working on it.
void TweenSystem::Release(uint32_t slot) {
    Slot& entry = slots_[slot];
    if (!entry.used) {
        return;
    }
    TweenState& state = *entry.state;
    if (state.isSequence) {
        for (const SequenceItem& item : state.items) {
            if (!item.callback) {
                Release(item.slot);
            }
        }
    }
    // Has to come before the reset, which clears isSequence.
    --(state.isSequence ? sequenceCount_ : tweenCount_);
    state = TweenState{};
    entry.used = false;
    // Handles with the old generation now fail in Find, even once the slot is in use again: a
    // handle holding 0 no longer matches a slot at 1.
    ++entry.generation;
    free_.push_back(slot);
}

TweenState* TweenSystem::Find(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) {
        return nullptr;
    }
    Slot& entry = slots_[slot];
    return entry.used && entry.generation == generation ? entry.state.get() : nullptr;
}

Tween TweenSystem::Create(std::unique_ptr<Tweener> tweener, float duration, const void* target,
                          GameObject* object) {
    const Component* link = nullptr;
    if (object != nullptr) {
        link = LifeLink::On(*object);
        if (link == nullptr) {
            return {};  // the object is on its way out
        }
    }
    return CreateBoundTo(std::move(tweener), duration, target, link);
}

Tween TweenSystem::CreateBoundTo(std::unique_ptr<Tweener> tweener, float duration,
                                 const void* target, const Component* owner) {
    const uint32_t slot = Acquire(false);
    TweenState& tween = StateAt(slot);
    tween.tweener = std::move(tweener);
    // Negative, infinite and NaN durations become 0, which Goto treats as a jump straight to the
    // end.
    tween.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    tween.ease = defaultEase_;
    tween.target = target;
    if (owner != nullptr) {
        tween.targetLink = Ref<const Component>(owner);
        tween.hasTargetLink = true;
    }
    active_.push_back(slot);
    return Tween(this, slot, slots_[slot].generation);
}

Sequence TweenSystem::CreateSequence() {
    const uint32_t slot = Acquire(true);
    TweenState& sequence = StateAt(slot);
    sequence.isSequence = true;
    sequence.ease = Ease::Linear;
    active_.push_back(slot);
    return Sequence(this, slot, slots_[slot].generation);
}

// Hands the child over to the sequence: `nested` makes Tick skip it and Collect drop it from
// active_. With `join` the passed time is ignored and the child starts together with the item
// added last.
void TweenSystem::AddToSequence(TweenState& sequence, double at, uint32_t childSlot, bool join) {
    TweenState& child = StateAt(childSlot);
    if (child.loops < 0) {
        log::Warning("A tween looping for ever plays once inside a sequence");
        child.loops = 1;
    }
    child.nested = true;
    if (join) {
        at = sequence.lastInsert;
    }
    at = std::max(at, 0.0);
    sequence.items.push_back(SequenceItem{at, childSlot, {}});
    sequence.lastInsert = at;
    // A child at 1.5 with delay 0.5, duration 1 and 2 loops ends at 4, so the sequence lasts at
    // least 4 seconds.
    sequence.duration = std::max(sequence.duration, static_cast<float>(at + TotalLength(child)));
}

// The flags tell a link that was never given, which does not matter, from one whose component is
// gone, which ends the tween.
bool TweenSystem::Alive(const TweenState& tween) const {
    return (!tween.hasTargetLink || tween.targetLink) && (!tween.hasOwnerLink || tween.ownerLink);
}

void TweenSystem::Tick(const FrameTime& time) {
    // Callbacks may append to active_. Fixing the count leaves new tweens for the next frame, and
    // indexing afresh each time survives a reallocation.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = StateAt(active_[i]);
        if (tween.killed || tween.nested || !tween.playing || tween.complete) {
            continue;
        }
        if (!Alive(tween)) {
            tween.killed = true;  // its target is gone: no callbacks, they may reach it
            continue;
        }
        const double step = tween.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // Stopping at the delay still lets Begin and onStart run, and takes a tween that is
        // already looping back to progress 0 of its first loop.
        if (tween.loops < 0 && engine_->reducedMotion()) {
            // A loop that never ends is decoration: it keeps still at its start values.
            Goto(tween, std::min(tween.position + step, static_cast<double>(tween.delay)));
            continue;
        }
        Goto(tween, tween.position + step);
    }
    Collect();
}

void TweenSystem::Collect() {
    dead_.clear();
    std::erase_if(active_, [this](uint32_t slot) {
        const TweenState& tween = StateAt(slot);
        if (tween.nested) {
            return true;  // its sequence plays it now
        }
        if (tween.killed) {
            dead_.push_back(slot);
            return true;
        }
        return false;
    });
    // Released only after the pass over active_. Releasing a sequence clears `nested` and `killed`
    // on its children, so one still waiting in the list would be kept there with a freed slot.
    for (uint32_t slot : dead_) {
        Release(slot);
    }
}

// Moves a tween to an absolute position, forwards or back, firing the callbacks due on the way.
// Any callback may kill the tween, hence the repeated checks of `killed`.
void TweenSystem::Goto(TweenState& tween, double to) {
    if (tween.killed) {
        return;
    }
    const double from = tween.position;
    tween.position = to;
    if (to < from) {
        tween.complete = false;
    }
    // Still in the delay: nothing plays, but a tween that came back here from its loops gets its
    // start values again.
    if (to < tween.delay) {
        if (to < from) {
            ApplyStart(tween);
        }
        return;
    }
    if (!tween.started) {
        tween.started = true;
        if (tween.isSequence) {
            // Stable, so items at the same time keep the order in which they were added.
            std::stable_sort(
                tween.items.begin(), tween.items.end(),
                [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
            for (const SequenceItem& item : tween.items) {
                if (!item.callback) {
                    // Measured again because a child's delay or loops may have changed since it
                    // was added.
                    tween.duration =
                        std::max(tween.duration,
                                 static_cast<float>(item.at + TotalLength(StateAt(item.slot))));
                }
            }
        } else if (Alive(tween)) {
            tween.tweener->Begin();
        }
        Fire(tween.onStart);
        if (tween.killed) {
            return;
        }
    }
    const double active = to - tween.delay;
    const bool finite = tween.loops >= 0;
    // The cap keeps the very end inside the last loop: with 3 loops of 1 second, 3.0 is loop 2 at
    // local time 1, not loop 3 at 0. For endless tweens it keeps the cast to int in range.
    const int lastLoop = finite ? std::max(tween.loops, 1) - 1 : std::numeric_limits<int>::max();
    if (tween.duration <= 0.0f) {
        ApplyLoop(tween, finite ? lastLoop : 0, 0.0);
    } else {
        const auto loopOf = [&](double at) {
            return static_cast<int>(std::min<double>(std::floor(at / tween.duration), lastLoop));
        };
        const int loop = loopOf(active);
        if (to > from) {
            // Finishes each loop left behind before entering the current one. An endless tween of
            // duration 1 going from 0.5 to 5.2 has passed loops 0 to 4, but only 3 and 4 are
            // applied and reported; then loop 5 is applied at 0.2.
            for (int passed = std::max(loopOf(std::max(0.0, from - tween.delay)),
                                       loop - kMaximumLoopsPerStep);
                 passed < loop; ++passed) {
                ApplyLoop(tween, passed, tween.duration);
                Fire(tween.onStepComplete);
                if (tween.killed) {
                    return;
                }
                if (tween.loopType == LoopType::Restart) {
                    RewindSequence(tween);
                }
            }
        }
        ApplyLoop(
            tween, loop,
            std::min<double>(active - static_cast<double>(loop) * tween.duration, tween.duration));
    }
    if (tween.killed) {
        return;
    }
    Fire(tween.onUpdate);
    // The last loop is never "passed" above, so its onStepComplete fires here. onUpdate may itself
    // have completed the tween, which the check of `complete` catches.
    if (finite && !tween.complete && !tween.killed &&
        active >= static_cast<double>(tween.duration) * std::max(tween.loops, 1)) {
        Fire(tween.onStepComplete);
        if (!tween.killed) {
            MarkComplete(tween);
        }
    }
}

// Odd yoyo loops run mirrored: with duration 2, loop 1 at local 0.5 has progress 0.25, turned into
// 0.75. A zero duration counts as progress 1 before mirroring.
void TweenSystem::ApplyLoop(TweenState& tween, int loop, double local) {
    const bool backward = tween.loopType == LoopType::Yoyo && loop % 2 == 1;
    float progress = tween.duration > 0.0f ? static_cast<float>(local / tween.duration) : 1.0f;
    if (backward) {
        progress = 1.0f - progress;
    }
    const float eased = EaseValue(tween.ease, progress);
    if (tween.isSequence) {
        MoveSequence(tween, static_cast<double>(eased) * tween.duration);
    } else if (!Alive(tween)) {
        tween.killed = true;
    } else {
        tween.tweener->Apply(eased, progress);
    }
}

void TweenSystem::MoveSequence(TweenState& sequence, double time) {
    // An ease may overshoot 0..1, but a sequence's time may not leave its length.
    time = std::clamp(time, 0.0, static_cast<double>(sequence.duration));
    const double from = sequence.sequenceTime;
    const bool fresh = sequence.sequenceFresh;
    sequence.sequenceTime = time;
    sequence.sequenceFresh = false;
    // Items of a started sequence never change, so references to them stay valid.
    if (time >= from) {
        for (size_t i = 0; i < sequence.items.size(); ++i) {
            const SequenceItem& item = sequence.items[i];
            if (item.callback) {
                // Each callback fires once per pass: moving 0.9 to 1.0 fires one at 1.0, moving on
                // to 1.1 does not. A fresh sequence includes its starting time, or a callback at 0
                // would never fire.
                if ((fresh ? item.at >= from : item.at > from) && item.at <= time) {
                    Fire(item.callback);
                    if (sequence.killed) {
                        return;
                    }
                }
                continue;
            }
            if (time < item.at) {
                continue;
            }
            TweenState& child = StateAt(item.slot);
            const double length = TotalLength(child);
            const double position = std::min(time - item.at, length);
            // A child standing at its end still runs while it is not complete. That replays a
            // zero-length child after a rewind, when its position is 0 both before and after.
            const bool unchanged = child.started && position == child.position &&
                                   (position < length || child.complete);
            if (child.killed || unchanged) {
                continue;
            }
            Goto(child, position);
            if (sequence.killed) {
                return;
            }
        }
        return;
    }
    // Backwards (a yoyo loop): later items first, so that earlier ones leave the final values.
    for (size_t i = sequence.items.size(); i-- > 0;) {
        const SequenceItem& item = sequence.items[i];
        // Callbacks fire only on the way forward.
        if (item.callback) {
            continue;
        }
        TweenState& child = StateAt(item.slot);
        const double position = std::clamp(time - item.at, 0.0, TotalLength(child));
        if (!child.killed && child.started && position != child.position) {
            Goto(child, position);
        }
    }
    // Back at the start, callbacks at 0 are due again on the next forward move.
    if (time <= 0.0) {
        sequence.sequenceFresh = true;
    }
}

// Goes from last to first so the earliest start value wins on a shared target: with one item
// moving 0 to 1 and the next 1 to 2, the target gets 1, then 0.
void TweenSystem::RewindSequence(TweenState& sequence) {
    if (!sequence.isSequence) {
        return;
    }
    for (size_t i = sequence.items.size(); i-- > 0;) {
        const SequenceItem& item = sequence.items[i];
        if (item.callback) {
            continue;
        }
        TweenState& child = StateAt(item.slot);
        if (!child.killed) {
            child.position = 0.0;
            child.complete = false;
            ApplyStart(child);
        }
    }
    sequence.sequenceTime = 0.0;
    sequence.sequenceFresh = true;
}

void TweenSystem::ApplyStart(TweenState& tween) {
    if (!tween.started) {
        return;
    }
    if (tween.isSequence) {
        RewindSequence(tween);
    } else if (!Alive(tween)) {
        tween.killed = true;
    } else {
        tween.tweener->Apply(0.0f, 0.0f);
    }
}

void TweenSystem::MarkComplete(TweenState& tween) {
    tween.complete = true;
    Fire(tween.onComplete);
    // onComplete may have restarted the tween, which clears `complete` and spares it here. Nested
    // tweens are kept because their sequence may rewind and replay them.
    if (!tween.nested && tween.complete && tween.autoKill && !tween.killed) {
        KillState(tween, false);
    }
}

void TweenSystem::CompleteState(TweenState& tween) {
    if (tween.killed || tween.complete || tween.completing) {
        return;
    }
    if (!Alive(tween)) {
        tween.killed = true;
        return;
    }
    // Keeps a callback fired by the Goto below from completing the tween a second time.
    tween.completing = true;
    double end = TotalLength(tween);
    // An endless tween aims for the end of its current loop: delay 0.5, duration 2 and position 5
    // give 6.5.
    if (tween.loops < 0) {
        const double active = std::max(0.0, tween.position - tween.delay);
        const double loop = tween.duration > 0.0f ? std::floor(active / tween.duration) : 0.0;
        end = tween.delay + (loop + 1.0) * tween.duration;
    }
    Goto(tween, std::max(end, tween.position));
    tween.completing = false;
    // Goto never marks an endless tween complete, so that happens here.
    if (!tween.complete && !tween.killed) {
        MarkComplete(tween);
    }
}

void TweenSystem::KillState(TweenState& tween, bool complete) {
    if (tween.killed) {
        return;
    }
    if (complete) {
        CompleteState(tween);
        // Completing may already have killed the tween through autoKill and fired onKill.
        if (tween.killed) {
            return;
        }
    }
    // Set before onKill, so a kill from inside that callback does nothing. The slot stays in use
    // until Collect.
    tween.killed = true;
    Fire(tween.onKill);
}

void TweenSystem::RestartState(TweenState& tween, bool includeDelay, bool play) {
    if (tween.killed) {
        return;
    }
    if (!Alive(tween)) {
        tween.killed = true;
        return;
    }
    ApplyStart(tween);
    // `started` stays set, so a replay keeps the captured start values and does not fire onStart
    // again. A tween that had not started yet waits out its delay in either case.
    tween.position = includeDelay || !tween.started ? 0.0 : tween.delay;
    tween.complete = false;
    tween.playing = play;
}

int TweenSystem::KillTweensOf(const void* target, bool complete) {
    int killed = 0;
    const size_t count = active_.size();  // tweens made by the callbacks are spared
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = StateAt(active_[i]);
        if (tween.target == target && !tween.nested && !tween.killed) {
            KillState(tween, complete);
            ++killed;
        }
    }
    return killed;
}

// Paused and delayed tweens count; completed ones kept by autoKill being off do not, though
// KillTweensOf still kills them.
bool TweenSystem::IsTweening(const void* target) const {
    return std::any_of(active_.begin(), active_.end(), [&](uint32_t slot) {
        const TweenState& tween = *slots_[slot].state;
        return tween.target == target && !tween.nested && !tween.killed && !tween.complete;
    });
}

// Nested tweens go with their sequence when it is released; their own onKill is not fired.
void TweenSystem::KillAll(bool complete) {
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = StateAt(active_[i]);
        if (!tween.nested) {
            KillState(tween, complete);
        }
    }
}

}  // namespace platform
