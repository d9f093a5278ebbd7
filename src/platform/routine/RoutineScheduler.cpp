/*
 * Runs coroutines one step at a time from the engine's frame calls, and delayed calls against the
 * same clock. Starting a routine puts it in a slot and runs it to its first suspension, which
 * records in the RoutineState what it waits for. ResumeFrame and ResumeEndOfFrame continue it once
 * that wait is over. A parent and the children it awaits share one state, so a stop or an
 * exception ends the whole chain. Slots are recycled only by Collect, after a pass. SetClock has
 * to precede the frame steps, as waits and due times are measured against its values.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

// ---- coroutine plumbing ------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // A child that ends normally hands control straight to its parent. In the other cases the
    // no-op coroutine returns control to Resume. Only a root marks the state Finished here; for a
    // child of a stopped routine the stopped flag is enough to make Resume release the chain.
    promise_type& promise = finished.promise();
    if (promise.continuation && !promise.state->stopped) {
        return promise.continuation;  // a child ended: its parent goes on in the same step
    }
    if (!promise.continuation) {
        promise.state->wait = WaitKind::Finished;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        log::Error("A routine failed and was stopped: {}", error.what());
    } catch (...) {
        log::Error("A routine failed with an unknown error and was stopped");
    }
    // The final awaiter sees this flag and does not continue a parent, so an exception in a child
    // ends the whole chain and no parent can catch it.
    state->stopped = true;
    state->wait = WaitKind::Finished;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    if (state->stopped) {
        return std::noop_coroutine();  // a stopped routine runs nothing past its suspension
    }
    Handle handle = child.handle_;
    // The child borrows its parent's state, so a wait taken at any depth is recorded in one place
    // and the scheduler can resume the innermost coroutine directly.
    handle.promise().state = state;
    handle.promise().continuation = parent;
    state->resumePoint = handle;
    return handle;
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ != nullptr && scheduler_->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (scheduler_ != nullptr) {
        scheduler_->Stop(*this);
    }
}

namespace detail {

// Taken in frame 10, a next-frame wait is due from frame 11, and an end-of-frame wait still in
// frame 10, or in 11 if the end-of-frame step is already running.
void Suspend(RoutineState* state, std::coroutine_handle<> at, WaitKind kind) {
    RoutineScheduler& scheduler = *state->scheduler;
    state->resumePoint = at;
    state->wait = kind;
    // An end-of-frame wait taken during the end-of-frame step belongs to the next frame.
    state->waitFrame = (kind == WaitKind::EndOfFrame && scheduler.inEndOfFrame_)
                           ? scheduler.frame_ + 1
                           : scheduler.frame_;
}

void SuspendSeconds(RoutineState* state, std::coroutine_handle<> at, double seconds) {
    Suspend(state, at, WaitKind::Seconds);
    // At time 2.0 a wait of 0.5 gives 2.5. IsDue also asks for a later frame, so a wait of zero
    // seconds still lasts until the next one.
    state->targetTime = state->scheduler->time_ + seconds;
}

void SuspendPredicate(RoutineState* state, std::coroutine_handle<> at, WaitKind kind,
                      std::function<bool()> predicate) {
    Suspend(state, at, kind);
    state->predicate = std::move(predicate);
}

void SuspendHandle(RoutineState* state, std::coroutine_handle<> at, RoutineHandle handle) {
    Suspend(state, at, WaitKind::Handle);
    state->awaited = handle;
}

}  // namespace detail

// ---- scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState& state : slots_) {
        if (state.root) {
            state.root.destroy();
            state.root = {};
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    const RoutineHandle handle = Create(std::move(routine), owner);
    RunFirstStep(handle);
    return handle;
}

void RoutineScheduler::RunFirstStep(RoutineHandle handle) {
    // Running with no step on the stack means created but not yet stepped, so a second call, or
    // one made from inside the step, does nothing.
    if (RoutineState* state = Find(handle); state != nullptr && state->wait == WaitKind::Running &&
                                            state->executing == 0 && !state->stopped) {
        Resume(*state);
    }
}

RoutineHandle RoutineScheduler::Create(Routine routine, const Component* owner) {
    if (routine.IsEmpty()) {
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    RoutineState& state = slots_[slot];
    // The generation has to survive the reset, or handles to the slot's former routine would match
    // the new one. After generation 0 is released the slot holds 1, and an old handle with 0 no
    // longer resolves in Find.
    const uint32_t generation = state.generation;
    state = RoutineState{};
    state.generation = generation;
    state.slot = slot;
    state.scheduler = this;
    state.owner = owner;
    state.root = routine.Release();
    state.root.promise().state = &state;
    state.resumePoint = state.root;
    state.wait = WaitKind::Running;
    running_.push_back(slot);
    return RoutineHandle(this, slot, generation);
}

RoutineState* RoutineScheduler::Find(RoutineHandle handle) {
    if (handle.scheduler_ != this || handle.slot_ >= slots_.size()) {
        return nullptr;
    }
    RoutineState& state = slots_[handle.slot_];
    return state.generation == handle.generation_ ? &state : nullptr;
}

const RoutineState* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* state = Find(handle);
    return state != nullptr && state->wait != WaitKind::Finished && !state->stopped;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* state = Find(handle);
    if (state == nullptr || state->wait == WaitKind::Finished) {
        return;
    }
    state->stopped = true;
    if (state->executing == 0) {
        Release(handle.slot_);
    }
    // Otherwise the step in progress runs to its next suspension; Resume releases it then.
}

void RoutineScheduler::Release(uint32_t slot) {
    RoutineState& state = slots_[slot];
    state.wait = WaitKind::Finished;
    state.stopped = true;
    state.predicate = nullptr;
    ++state.generation;  // every handle to it now reports "not running"
    if (state.root) {
        // Emptied before the destroy, because destructors of the frame's locals can call back into
        // the scheduler and must not find a root to destroy a second time.
        Routine::Handle root = std::exchange(state.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    // The slot map is a deque (stable addresses, not contiguous): the state knows its own slot.
    const uint32_t slot = state.slot;
    ++state.executing;
    state.wait = WaitKind::Running;
    state.predicate = nullptr;
    state.resumePoint.resume();
    --state.executing;
    // Only the outermost resume may release, or the frame would be destroyed under a step that is
    // still on the call stack.
    if (state.executing == 0 && (state.stopped || state.wait == WaitKind::Finished)) {
        Release(slot);
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) {
    switch (state.wait) {
        case WaitKind::NextFrame:
            return frame_ > state.waitFrame;
        case WaitKind::Seconds:
            return frame_ > state.waitFrame && time_ >= state.targetTime;
        case WaitKind::Until:
            return frame_ > state.waitFrame && state.predicate();
        case WaitKind::While:
            return frame_ > state.waitFrame && !state.predicate();
        case WaitKind::Handle:
            // No later frame is required here: if the awaited routine sits earlier in running_ and
            // ends in this pass, the waiter goes on in the same pass; otherwise it goes on in the
            // next one.
            return !IsRunning(state.awaited);
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass are appended beyond this count and have already had their
    // first step. Indexing is needed because that append can reallocate running_.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = slots_[running_[i]];
        if (!state.stopped && IsDue(state)) {
            Resume(state);
        }
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = slots_[running_[i]];
        if (!state.stopped && state.wait == WaitKind::EndOfFrame && state.waitFrame <= frame_) {
            Resume(state);
        }
    }
    inEndOfFrame_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    auto ended = [this](uint32_t slot) {
        const RoutineState& state = slots_[slot];
        return state.executing == 0 && state.wait == WaitKind::Finished;
    };
    // Stable, so that the surviving routines keep their start order, which is also their resume
    // order.
    auto firstEnded = std::stable_partition(running_.begin(), running_.end(),
                                            [&](uint32_t slot) { return !ended(slot); });
    for (auto it = firstEnded; it != running_.end(); ++it) {
        if (slots_[*it].root) {
            Release(*it);
        }
        // Freed only as it leaves running_. If Release did this, Create could list the same slot
        // twice and its routine would be visited twice in a pass.
        freeSlots_.push_back(*it);
    }
    running_.erase(firstEnded, running_.end());
}

// Still counts a routine that was stopped during its own step, until Release marks it Finished;
// IsRunning already reports false for it.
size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(running_.begin(), running_.end(),
                      [this](uint32_t slot) { return slots_[slot].wait != WaitKind::Finished; }));
}

// ---- delayed calls -----------------------------------------------------------------------

void RoutineScheduler::Invoke(const Component* owner, std::string key, double seconds,
                              std::function<void()> call) {
    delayedCalls_.push_back({owner, std::move(key), time_ + seconds, std::move(call)});
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string* key) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner == owner && (key == nullptr || call.key == *key);
    });
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string* key) {
    for (DelayedCall& call : delayedCalls_) {
        if (call.owner == owner && (key == nullptr || call.key == *key)) {
            // Only marked, since this may be called from a delayed call while RunDueInvokes walks
            // the vector by index; erasing would shift the entries under it.
            call.cancelled = true;
        }
    }
}

void RoutineScheduler::RunDueInvokes() {
    // Calls added by a call wait for the next run, so one that reschedules itself with zero delay
    // cannot loop forever. Due calls run in the order they were added, not by due time.
    const size_t count = delayedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (delayedCalls_[i].cancelled || time_ < delayedCalls_[i].dueTime) {
            continue;
        }
        // Set before the call, so IsInvoking no longer counts this entry while it runs, and the
        // sweep below removes it.
        delayedCalls_[i].cancelled = true;
        std::function<void()> call = std::move(delayedCalls_[i].call);
        call();  // may schedule more calls: the vector can grow, so no references are held
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& call) { return call.cancelled; });
}

}  // namespace platform
