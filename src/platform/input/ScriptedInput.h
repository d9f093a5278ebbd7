#pragma once
// The headless injector: queued gestures feed the input layer directly, frame by frame.

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace platform {

class ScriptedInput final : public InputScript, public IInputSource {
public:
    explicit ScriptedInput(Engine& engine) : engine_(engine) {}

    void Poll(Input& input) override;

private:
    Engine& engine_;
    std::vector<SyntheticInput> due_;
};

}  // namespace platform
