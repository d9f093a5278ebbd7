#pragma once
// Handles to the tweens of a TweenSystem. A handle is a cheap value: it stays safe to use after
// its tween has ended, and then reports it inactive and ignores every call.
//
//   Tween move = tweens.Move(client.transform(), spot, 0.5f).SetEase(Ease::Linear);
//   co_await move;                       // in a routine: resumes in the frame the move ends
//   move.Kill(/*complete=*/true);        // jump to the end, completion callback included

#include <cstdint>
#include <functional>

#include "platform/routine/Routine.h"
#include "platform/tween/Ease.h"

namespace platform {

class Component;
class TweenSystem;
struct TweenState;

enum class LoopType : uint8_t { Restart, Yoyo };

// Turns "about Y" change only the heading; None turns about all axes.
enum class AxisConstraint : uint8_t { None, Y };

class Tween {
public:
    Tween() = default;

    // Not killed (a completed tween that is not auto-killed stays active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop; with includeLoops, of all of them (-1 for infinite loops).
    float duration(bool includeLoops = false) const;
    // Seconds played since the delay ended, over all loops.
    float elapsed() const;

    // Settings; they are read when the tween starts, so set them in the frame it is created.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: 1 plays once, -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real frame time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaled);
    // Auto-killed tweens (the default) end when they complete; others stay for Restart.
    Tween& SetAutoKill(bool autoKill);
    // The tween dies with `owner` as well as with its target.
    Tween& SetLink(const Component& owner);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Play() const;
    void Pause() const;
    void Restart(bool includeDelay = true) const;
    // Back to the start values, paused.
    void Rewind() const;
    // To the end values (the end of the current loop when looping for ever), then completion.
    void Complete() const;
    void Kill(bool complete = false) const;

    // Awaiting a tween in a routine resumes at the end of the frame in which it completes or
    // is killed; an ended tween resumes at once.
    Routine::ChildAwaiter operator co_await() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    friend class Sequence;
    Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    TweenState* State() const;

    TweenSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks played as one tween. Tweens added to a sequence are played
// by it and no longer on their own; build it in one go, before it starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    // At the start of the item appended or inserted last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
};

// The routine behind `co_await tween`.
Routine WaitForCompletion(Tween tween);

}  // namespace platform
