#pragma once
// The timeline behind an InputInjector: queued gestures turned into the pointer, wheel and key
// events due at each frame. Both injectors share it and differ only in how they deliver.

#include <deque>
#include <vector>

#include "platform/input/InputInjector.h"
#include "platform/input/PointerEvent.h"

namespace platform {

struct SyntheticInput {
    enum class Kind { Pointer, Wheel, Key };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;
    float wheelClicks = 0.0f;  // Wheel: at pointer.position
    Key key = Key::Escape;     // Key
    bool keyDown = false;
};

class InputScript : public InputInjector {
public:
    static constexpr double kTapHold = 0.05;
    static constexpr float kPinchStartSpread = 200.0f;

    void Tap(glm::vec2 at) override;
    void Drag(glm::vec2 from, glm::vec2 to, double seconds) override;
    void Pinch(glm::vec2 centre, float scale, double seconds) override;
    void Wheel(glm::vec2 at, float clicks) override;
    void PressKey(Key key) override;
    bool Busy() const override { return !queue_.empty(); }

    // Appends the events due by `now` (unscaled seconds). A gesture starts on the first call
    // after the previous one finished, so a release and the next press never share a frame.
    void Advance(double now, std::vector<SyntheticInput>& out);

private:
    struct Step {
        enum class Kind { Tap, Drag, Pinch, Wheel, Key } kind;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        double seconds = 0;
        float amount = 0;  // pinch scale or wheel clicks
        Key key = Key::Escape;
        bool started = false;
        double startTime = 0;
    };
    // Emits the events of `step` for `elapsed` seconds since it started; true when it is done.
    static bool Play(Step& step, double elapsed, double now, std::vector<SyntheticInput>& out);

    std::deque<Step> queue_;
};

}  // namespace platform
