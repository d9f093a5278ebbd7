#pragma once
// Owns every started routine and resumes them at the engine's routine and end-of-frame steps.
// States live in a slot map so that handles stay cheap and safe after a routine has ended.

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;

struct RoutineState {
    Routine::Handle root;                 // owned: destroying it destroys the whole chain
    std::coroutine_handle<> resumePoint;  // innermost suspended coroutine of the chain
    std::function<bool()> predicate;
    RoutineHandle awaited;
    double targetTime = 0;
    int64_t waitFrame = 0;
    const Component* owner = nullptr;
    uint32_t generation = 0;
    uint32_t slot = 0;  // its own index in the scheduler's slot map
    WaitKind wait = WaitKind::Finished;
    bool stopped = false;
    int executing = 0;  // nesting depth of resumes on the call stack
    RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now and keeps it until it ends or is stopped.
    RoutineHandle Start(Routine routine, const Component* owner);
    // The two halves of Start, for owners that must know the handle before the first step.
    RoutineHandle Create(Routine routine, const Component* owner);
    void RunFirstStep(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);

    // Frame steps. `time` is scaled game time, `frame` the frame count.
    void SetClock(double time, int64_t frame) {
        time_ = time;
        frame_ = frame;
    }
    void ResumeFrame();
    void ResumeEndOfFrame();
    double Time() const { return time_; }
    int64_t Frame() const { return frame_; }

    // Delayed calls of a named operation on an owner.
    void Invoke(const Component* owner, std::string key, double seconds,
                std::function<void()> call);
    bool IsInvoking(const Component* owner, const std::string* key) const;
    void CancelInvoke(const Component* owner, const std::string* key);
    void RunDueInvokes();

    size_t RunningCount() const;

private:
    friend class RoutineHandle;
    friend void detail::Suspend(RoutineState*, std::coroutine_handle<>, WaitKind);
    friend void detail::SuspendSeconds(RoutineState*, std::coroutine_handle<>, double);
    friend void detail::SuspendPredicate(RoutineState*, std::coroutine_handle<>, WaitKind,
                                         std::function<bool()>);
    friend void detail::SuspendHandle(RoutineState*, std::coroutine_handle<>, RoutineHandle);

    RoutineState* Find(RoutineHandle handle);
    const RoutineState* Find(RoutineHandle handle) const;
    bool IsDue(const RoutineState& state);
    void Resume(RoutineState& state);
    void Release(uint32_t slot);
    void Collect();

    struct DelayedCall {
        const Component* owner;
        std::string key;
        double dueTime;
        std::function<void()> call;
        bool cancelled = false;
    };

    std::deque<RoutineState> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> running_;  // slots in start order
    std::vector<uint32_t> stoppedWhileExecuting_;
    std::vector<DelayedCall> delayedCalls_;
    double time_ = 0;
    int64_t frame_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace platform
