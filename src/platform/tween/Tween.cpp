/*
 * Forwards calls on a tween handle to the state it names inside its TweenSystem. State() looks
 * that state up by slot and generation on each call, so a handle whose tween is gone finds null,
 * and the call does nothing or returns zero or false. Setters change the state directly, while
 * restarting, completing and killing go through the system. Sequence calls first pass
 * OpenSequence, which turns away a timeline that has started, and then add items or length.
 * Waiting routines poll the handle once per frame.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

// Nested tweens are driven by their sequence; controlling them directly would fight it.
bool Controllable(const TweenState* state) {
    // Null is refused silently, since calls on an ended tween are allowed; only a live tween owned
    // by a sequence is worth a warning.
    if (state != nullptr && state->nested) {
        log::Warning("A tween inside a sequence is controlled through its sequence");
        return false;
    }
    return state != nullptr;
}

}  // namespace

TweenState* Tween::State() const {
    return system_ != nullptr ? system_->Find(slot_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    const TweenState* state = State();
    return state != nullptr && !state->killed;
}

bool Tween::IsPlaying() const {
    const TweenState* state = State();
    return state != nullptr && !state->killed && state->playing && !state->complete;
}

bool Tween::IsComplete() const {
    const TweenState* state = State();
    return state != nullptr && !state->killed && state->complete;
}

float Tween::duration(bool includeLoops) const {
    const TweenState* state = State();
    if (state == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return state->duration;
    }
    // The delay is not counted. A 0.5 s tween with 3 loops gives 1.5, and an endless one gives -1
    // in place of a length.
    return state->loops < 0 ? -1.0f : state->duration * static_cast<float>(state->loops);
}

float Tween::elapsed() const {
    const TweenState* state = State();
    // position counts the delay too: with a 0.5 s delay, position 0.3 gives 0 and position 1.2
    // gives 0.7.
    return state != nullptr ? static_cast<float>(std::max(0.0, state->position - state->delay))
                            : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* state = State()) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* state = State(); state != nullptr && !state->started) {
        // NaN and infinity become 0 here because std::max alone would let them through.
        state->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenState* state = State(); state != nullptr && !state->started) {
        // Any negative count is stored as -1, and 0 is raised to 1, so a tween plays at least
        // once.
        state->loops = count < 0 ? -1 : std::max(count, 1);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenState* state = State()) {
        state->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenState* state = State()) {
        state->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetLink(const Component& owner) {
    if (TweenState* state = State()) {
        state->ownerLink = Ref<const Component>(&owner);
        // An emptied Ref looks the same as one never set, so the flag records that an owner was
        // given.
        state->hasOwnerLink = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenState* state = State()) {
        state->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Play() const {
    if (TweenState* state = State(); Controllable(state)) {
        state->playing = true;
    }
}

void Tween::Pause() const {
    if (TweenState* state = State(); Controllable(state)) {
        state->playing = false;
    }
}

void Tween::Restart(bool includeDelay) const {
    if (TweenState* state = State(); Controllable(state)) {
        system_->RestartState(*state, includeDelay, true);
    }
}

void Tween::Rewind() const {
    if (TweenState* state = State(); Controllable(state)) {
        // Same path as Restart, but the delay is taken again and the last argument leaves the
        // tween paused.
        system_->RestartState(*state, true, false);
    }
}

void Tween::Complete() const {
    if (TweenState* state = State(); Controllable(state)) {
        system_->CompleteState(*state);
    }
}

void Tween::Kill(bool complete) const {
    if (TweenState* state = State(); Controllable(state)) {
        system_->KillState(*state, complete);
    }
}

Routine::ChildAwaiter Tween::operator co_await() const {
    return WaitForCompletion(*this).operator co_await();
}

// The handle is taken by value so that the coroutine keeps its own copy across waits. A paused
// tween is neither killed nor complete, so the routine goes on waiting for it.
Routine WaitForCompletion(Tween tween) {
    // End-of-frame waits come after the tween step, so the routine goes on in the frame the
    // tween ends rather than one frame later.
    while (tween.IsActive() && !tween.IsComplete()) {
        co_await EndOfFrame();
    }
}

// ---- sequences ---------------------------------------------------------------------------

namespace {

TweenState* OpenSequence(TweenState* sequence) {
    if (sequence == nullptr || !sequence->isSequence || sequence->killed) {
        return nullptr;
    }
    if (sequence->started) {
        log::Warning("A sequence cannot change once it has started");
        return nullptr;
    }
    return sequence;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (TweenState* sequence = OpenSequence(State())) {
        // The new tween starts at the current end: after 1.2 s of content, at 1.2. Insert then
        // checks the tween itself.
        return Insert(sequence->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenState* sequence = OpenSequence(State());
    TweenState* child = tween.State();
    // AddToSequence gets the slot without the generation, so the child must first be proven live
    // and of this system; in another system the same slot number would name some other tween.
    if (sequence != nullptr && child != nullptr && tween.system_ == system_ && !child->nested &&
        !child->started && !child->killed && child != sequence) {
        system_->AddToSequence(*sequence, 0.0, tween.slot_, true);
    } else if (sequence != nullptr) {
        log::Warning("Only a fresh tween of the same tween system can join a sequence");
    }
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    TweenState* sequence = OpenSequence(State());
    TweenState* child = tween.State();
    if (sequence != nullptr && child != nullptr && tween.system_ == system_ && !child->nested &&
        !child->started && !child->killed && child != sequence) {
        system_->AddToSequence(*sequence, std::isfinite(at) ? at : 0.0, tween.slot_, false);
    } else if (sequence != nullptr) {
        log::Warning("Only a fresh tween of the same tween system can join a sequence");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenState* sequence = OpenSequence(State()); sequence != nullptr && seconds > 0.0f) {
        // A gap is only added length, with no item: 0.5 s plus 0.25 makes the next Append start at
        // 0.75. NaN fails the test above.
        sequence->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* sequence = OpenSequence(State())) {
        return InsertCallback(sequence->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenState* sequence = OpenSequence(State()); sequence != nullptr && callback) {
        const double time = std::isfinite(at) ? std::max(at, 0.0f) : 0.0f;
        sequence->items.push_back(SequenceItem{time, 0, std::move(callback)});
        // A callback past the end lengthens the timeline: placed at 2.0 in a 1.5 s sequence, it
        // makes the duration 2.0.
        sequence->duration = std::max(sequence->duration, static_cast<float>(time));
    }
    return *this;
}

}  // namespace platform
