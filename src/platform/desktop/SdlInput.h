#pragma once
// The window's event pump as a source of the input layer, and the window's input injector.
// Each frame it first pushes the console's due synthetic input as real SDL events (mouse
// buttons and motion, fingers, the wheel, keys), then drains SDL's queue: window events go to
// the window, F11 toggles full screen, Escape and the pointers go to the input layer. Mouse
// events SDL makes up from touches are dropped; the fingers themselves arrive.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

union SDL_Event;

namespace platform {

class SdlWindow;

class SdlInput final : public InputScript, public IInputSource {
public:
    SdlInput(Engine& engine, SdlWindow& window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(Input& input) override;

private:
    void PushDue();
    void Translate(const SDL_Event& event, Input& input);
    int FingerId(int64_t sdlFinger, bool release);

    Engine& engine_;
    SdlWindow& window_;
    std::vector<SyntheticInput> due_;
    std::map<int64_t, int> fingers_;  // SDL's finger ids -> pointer ids from 1
    bool ctrlAtPress_ = false;
};

}  // namespace platform
