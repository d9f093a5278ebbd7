#pragma once
// Plays the tweens of one engine. It is a frame system of the engine's AfterRoutines step:
// tweens move what the frame's routines set up, on scaled time unless a tween asks for
// unscaled time. A tween created before the tween step of a frame advances in that step.
//
// Ownership: the app (or test) that owns the Engine creates one TweenSystem for it and
// destroys it before the engine; the system adds itself to the engine's frame systems and
// removes itself again. Tweens target transforms, interface targets or plain values; a tween
// on a transform dies silently (no callbacks) when that object is destroyed, and any tween
// dies with the component given to SetLink.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTargets.h"

namespace platform {

class GameObject;
class Transform;
class Tweener;
struct TweenState;

enum class PathType : uint8_t {
    Linear,
    CatmullRom,
    CubicBezier,  // waypoints in threes: first control point, second control point, end point
};

class TweenSystem final : public FrameSystem, public EngineFacility {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of `engine`, or nullptr when it has none.
    static TweenSystem* Of(const Engine& engine);

    // How many tweens and sequences to prepare for. Going beyond grows the storage, with one
    // warning the first time; a tween is never refused.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    // Live tweens (those inside sequences included) and sequences.
    int tweenCount() const { return tweenCount_; }
    int sequenceCount() const { return sequenceCount_; }

    // The ease new tweens get (sequences start linear).
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    // Transforms. Positions and rotations are world values unless the name says local.
    Tween Move(Transform& target, const glm::vec3& end, float duration);
    Tween MoveY(Transform& target, float endY, float duration);
    Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
    // Hops `jumps` times of height `jumpPower` while moving to `end`.
    Tween Jump(Transform& target, const glm::vec3& end, float jumpPower, int jumps, float duration);
    Tween Rotate(Transform& target, const glm::quat& end, float duration,
                 AxisConstraint axis = AxisConstraint::None);
    // Turns to face `point` (the direction is taken when the tween starts).
    Tween LookAt(Transform& target, const glm::vec3& point, float duration,
                 AxisConstraint axis = AxisConstraint::None);
    Tween Scale(Transform& target, const glm::vec3& end, float duration);
    // Swings out by `punch` and back `vibrato` times, the back-swings scaled by `elasticity`
    // (0..1); ends where it started. Under the engine's reduced motion punches and shakes keep
    // their length and callbacks but do not move, and tweens looping for ever hold their start
    // values. Position and scale are local; rotation is in degrees.
    Tween PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
    Tween PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    Tween PunchRotation(Transform& target, const glm::vec3& punchDegrees, float duration,
                        int vibrato = 10, float elasticity = 1.0f);
    // Shakes about the start value (local position, or local rotation in degrees): `vibrato`
    // shakes per second, each turning up to `randomness` degrees away from the opposite of the
    // last one; ends where it started.
    Tween ShakePosition(Transform& target, float duration, const glm::vec3& strength,
                        int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                        bool fadeOut = true);
    Tween ShakeRotation(Transform& target, float duration, const glm::vec3& strengthDegrees,
                        int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // From the current position through world `waypoints`, at even speed along the way.
    Tween Path(Transform& target, std::vector<glm::vec3> waypoints, float duration,
               PathType type = PathType::Linear);
    // Along any curve given as point-at-distance over [0, length] (a CurvePath, for one).
    Tween Path(Transform& target, std::function<glm::vec3(float distance)> pointAtDistance,
               float length, float duration);

    // Interface targets.
    Tween Fade(AlphaTarget& target, float end, float duration);
    Tween AnchorPos(AnchoredPositionTarget& target, const glm::vec2& end, float duration);
    Tween PunchAnchorPos(AnchoredPositionTarget& target, const glm::vec2& punch, float duration,
                         int vibrato = 10, float elasticity = 1.0f);

    // Values: from the getter's value when the tween starts, or between two given values.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
             const glm::vec2& end, float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
             const glm::vec3& end, float duration);
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    Tween Value(const glm::vec3& from, const glm::vec3& to, float duration,
                std::function<void(glm::vec3)> setter);

    Sequence CreateSequence();

    // Every tween created on `target` (the address passed to the factory); nested ones are
    // left to their sequence. Returns how many were killed.
    int KillTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);

    void Tick(const FrameTime& time) override;

private:
    friend class Tween;
    friend class Sequence;

    struct Slot {
        std::unique_ptr<TweenState> state;
        uint32_t generation = 0;
        bool used = false;
    };

    // A new tween of `tweener` whose life is bound to `object` (when given).
    Tween Create(std::unique_ptr<Tweener> tweener, float duration, const void* target,
                 GameObject* object);
    Tween CreateBoundTo(std::unique_ptr<Tweener> tweener, float duration, const void* target,
                        const Component* owner);
    uint32_t Acquire(bool sequence);
    void Release(uint32_t slot);
    TweenState* Find(uint32_t slot, uint32_t generation);
    TweenState& StateAt(uint32_t slot) { return *slots_[slot].state; }

    bool Alive(const TweenState& tween) const;
    float MotionAmplitude() const;
    void Goto(TweenState& tween, double position);
    void ApplyLoop(TweenState& tween, int loop, double local);
    void MoveSequence(TweenState& sequence, double time);
    void RewindSequence(TweenState& sequence);
    // Puts a started tween's target back to its start values.
    void ApplyStart(TweenState& tween);
    void MarkComplete(TweenState& tween);
    void CompleteState(TweenState& tween);
    void KillState(TweenState& tween, bool complete);
    void RestartState(TweenState& tween, bool includeDelay, bool play);
    void AddToSequence(TweenState& sequence, double at, uint32_t childSlot, bool join);
    void Collect();

    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    std::vector<uint32_t> dead_;
    int tweenCapacity_ = 0;
    int sequenceCapacity_ = 0;
    int tweenCount_ = 0;
    int sequenceCount_ = 0;
    bool tweenCapacityWarned_ = false;
    bool sequenceCapacityWarned_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    uint64_t shakeSeed_ = 0;
};

}  // namespace platform
