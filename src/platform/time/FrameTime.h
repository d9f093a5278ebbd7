#pragma once

#include <cstdint>

namespace platform {

// The clock values of the frame being run.
struct FrameTime {
    double time = 0;      // scaled game time since start
    float deltaTime = 0;  // scaled duration of this frame
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;  // 50 Hz
    bool inFixedStep = false;
};

}  // namespace platform
