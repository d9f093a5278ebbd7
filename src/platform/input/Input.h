#pragma once
// The input layer: what the devices did this frame, and where pointers go. Sources (the window's
// event pump, the headless injector) feed it at the start of every frame; it offers each
// pointer event to the registered sinks (the interface) first, hands the rest to the gesture
// service, and lets the recognisers report before any Update of the frame runs. Per-frame edges
// (a key that went down, the mouse button's press and release) hold until the next frame.
//
// The desktop and headless runs are not mobile platforms: the mouse rule of the input
// controller applies to both, and touches are kept for whoever asks.

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <vector>

#include "platform/input/GestureService.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEvent.h"
#include "platform/time/Engine.h"

namespace platform {

class Input;
class InputInjector;
class ScriptedInput;

// Something that feeds the input layer once a frame.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(Input& input) = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

class Input final : public EngineFacility, public FrameSystem {
public:
    static constexpr bool isMobilePlatform = false;

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Start of the frame: edges of the last frame are cleared, every source is polled, then
    // the recognisers report.
    void Tick(const FrameTime& time) override;

    // Feeding, by sources during their poll (or by tests). `pinchModifier`: ctrl was held when
    // the mouse went down, so its drag pinches.
    void FeedPointer(const PointerEvent& event, bool pinchModifier = false);
    void FeedWheel(glm::vec2 position, float clicks);
    void FeedKey(Key key, bool down);

    void AddSource(IInputSource& source);
    void RemoveSource(IInputSource& source);
    void AddSink(IPointerSink& sink);
    void RemoveSink(IPointerSink& sink);
    const std::vector<IPointerSink*>& sinks() const { return sinks_; }
    // The sinks that have something under the current pointer position.
    std::vector<IPointerSink*> SinksUnderPointer() const;

    GestureService& gestures() { return gestures_; }

    // What plays the console's input commands: the window's, or else the headless one.
    InputInjector& injector();
    void SetInjector(InputInjector* injector) { injector_ = injector; }
    // The window's injector, or nullptr headless (where presses may go straight to a sink).
    InputInjector* windowInjector() const { return injector_; }

    bool GetKeyDown(Key key) const { return keyDown_[static_cast<size_t>(key)]; }
    bool GetKey(Key key) const { return keyHeld_[static_cast<size_t>(key)]; }
    // The primary mouse button (pointer 0) this frame.
    bool GetMouseButtonDown() const { return mouseDown_; }
    bool GetMouseButtonUp() const { return mouseUp_; }
    bool GetMouseButton() const { return mouseHeld_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The last position of any pointer, in screen pixels.
    glm::vec2 pointerPosition() const { return pointerPosition_; }

private:
    void BeginFrame();
    void TrackDevices(const PointerEvent& event);

    Engine& engine_;
    GestureService gestures_;
    std::vector<IInputSource*> sources_;
    std::vector<IPointerSink*> sinks_;
    std::vector<std::pair<int, IPointerSink*>> owners_;  // pointer id -> the sink that took it
    std::unique_ptr<ScriptedInput> headless_;
    InputInjector* injector_ = nullptr;
    std::array<bool, kKeyCount> keyDown_{};
    std::array<bool, kKeyCount> keyHeld_{};
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool mouseHeld_ = false;
    std::vector<Touch> touches_;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace platform
