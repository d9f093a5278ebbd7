#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine once per frame.
//
//   Routine Walk(Agent& agent) {
//       co_await NextFrame();                 // next frame
//       co_await WaitForSeconds(0.5f);        // scaled game time
//       co_await WaitUntil([&] { return agent.Arrived(); });
//       co_await Child(agent);                // a child routine, first step runs at once
//   }
//
// A Routine object is lazy: nothing runs until it is started on an owner
// (Component::StartRoutine) or awaited by another routine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class RoutineScheduler;
struct RoutineState;

// Refers to a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop() const;
    bool IsValid() const { return scheduler_ != nullptr; }
    bool operator==(const RoutineHandle&) const = default;

    // Awaiting a handle resumes after that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the parent routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool IsEmpty() const { return !handle_; }

    // Awaiting a routine runs it as a child: its first step runs now, the parent resumes
    // when it has ended.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsEmpty(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{std::move(*this)};
}

// ---- waits -------------------------------------------------------------------------------

enum class WaitKind : uint8_t {
    Running,
    NextFrame,
    Seconds,
    Until,
    While,
    Handle,
    EndOfFrame,
    Finished
};

namespace detail {
// Records the wait on the routine's state; the scheduler resumes it when the wait is over.
void Suspend(RoutineState* state, std::coroutine_handle<> at, WaitKind kind);
void SuspendSeconds(RoutineState* state, std::coroutine_handle<> at, double seconds);
void SuspendPredicate(RoutineState* state, std::coroutine_handle<> at, WaitKind kind,
                      std::function<bool()> predicate);
void SuspendHandle(RoutineState* state, std::coroutine_handle<> at, RoutineHandle handle);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        detail::Suspend(at.promise().state, at, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        detail::Suspend(at.promise().state, at, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double value) : seconds(value) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) const {
        detail::SuspendSeconds(at.promise().state, at, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> value) : predicate(std::move(value)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) {
        detail::SuspendPredicate(at.promise().state, at, WaitKind::Until, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> value) : predicate(std::move(value)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle at) {
        detail::SuspendPredicate(at.promise().state, at, WaitKind::While, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

template <class P>
void RoutineHandle::await_suspend(std::coroutine_handle<P> awaiting) const {
    detail::SuspendHandle(awaiting.promise().state, awaiting, *this);
}

}  // namespace platform
