#pragma once
// Recognisers of the gestures the world answers to, fed with the pointers the interface did not
// take. Each reports its state changes through `StateUpdated`, once per frame at most for each
// state, with the focus (screen pixels from the top left) and the focus movement since its last
// report.
//
// - PanGesture: one finger, or the left mouse button, moved past `threshold`. It begins with the
//   focus where the pointer went down, so whatever was touched stays under the finger.
// - ScaleGesture: two fingers, the mouse wheel or a ctrl+drag. Its movement is the change of the
//   fingers' spread, and `scaleMultiplier` the spread's ratio since the last report. One wheel
//   click is a spread change of `wheelStep` pixels.
// - TapGesture: one pointer down and up within `maxDuration` seconds, never moved further than
//   `maxMovement` pixels. It reports Ended with the position where it went up.

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "platform/input/PointerEvent.h"

namespace platform {

enum class GestureState { Possible, Began, Executing, Ended };

// A pointer the world is following: where it went down and where it is now.
struct TrackedPointer {
    int id = 0;
    glm::vec2 start{0.0f};
    glm::vec2 position{0.0f};
    double downTime = 0;
    bool pinchModifier = false;  // the mouse went down with ctrl held
};

class Gesture {
public:
    virtual ~Gesture() = default;

    GestureState State() const { return state_; }
    glm::vec2 Focus() const { return focus_; }
    glm::vec2 DeltaFocus() const { return deltaFocus_; }
    std::function<void(const Gesture&)> StateUpdated;

    // The service calls these: a pointer event (after the pointer table was updated) and, once
    // per frame, the moment to report what changed.
    virtual void OnPointer(const PointerEvent& event,
                           const std::vector<TrackedPointer>& pointers) = 0;
    virtual void OnWheel(glm::vec2, float) {}
    virtual void Dispatch() = 0;

protected:
    void Report(GestureState state, glm::vec2 focus, glm::vec2 delta);

private:
    GestureState state_ = GestureState::Possible;
    glm::vec2 focus_{0.0f};
    glm::vec2 deltaFocus_{0.0f};
};

class PanGesture final : public Gesture {
public:
    float threshold = 10.0f;

    void OnPointer(const PointerEvent& event, const std::vector<TrackedPointer>& pointers) override;
    void Dispatch() override;

private:
    enum class Phase { Idle, Pressed, Panning };
    void Reset();

    Phase phase_ = Phase::Idle;
    int pointer_ = -1;
    glm::vec2 start_{0.0f};
    glm::vec2 current_{0.0f};
    glm::vec2 reported_{0.0f};
    bool beginPending_ = false;
    bool endPending_ = false;
};

class ScaleGesture final : public Gesture {
public:
    float threshold = 0.0f;
    float zoomSpeed = 0.1f;  // kept for the camera that configures it; the camera applies it
    float wheelStep = 10.0f;
    float ScaleMultiplier() const { return scaleMultiplier_; }

    void OnPointer(const PointerEvent& event, const std::vector<TrackedPointer>& pointers) override;
    void OnWheel(glm::vec2 position, float clicks) override;
    void Dispatch() override;

private:
    // A ctrl+drag spreads two imaginary fingers this far apart at its start.
    static constexpr float kVirtualSpread = 200.0f;
    void Track(float spread, glm::vec2 focus);

    bool active_ = false;
    bool mousePinch_ = false;
    bool beginPending_ = false;
    bool endPending_ = false;
    float startSpread_ = 0.0f;
    float spread_ = 0.0f;
    float reportedSpread_ = 0.0f;
    glm::vec2 focus_{0.0f};
    float wheelClicks_ = 0.0f;
    glm::vec2 wheelAt_{0.0f};
    float scaleMultiplier_ = 1.0f;
};

class TapGesture final : public Gesture {
public:
    double maxDuration = 0.5;
    float maxMovement = 16.0f;

    void OnPointer(const PointerEvent& event, const std::vector<TrackedPointer>& pointers) override;
    void Dispatch() override;

private:
    int pointer_ = -1;
    glm::vec2 start_{0.0f};
    double downTime_ = 0;
    bool tapPending_ = false;
    glm::vec2 tapAt_{0.0f};
};

}  // namespace platform
