#pragma once
// Paces the desktop loop to the engine's target frame rate: the battery mode's 30 frames a
// second, or the usual 60. Frames keep their schedule when one starts a little late and start a
// new one after a stall, so a slow frame is not followed by a burst. Time comes from the clocks
// it is given, so tests pace on simulated time.

#include "platform/time/Clocks.h"

namespace platform {

class FramePacer {
public:
    explicit FramePacer(const Clocks& clocks) : clocks_(&clocks) {}

    // Seconds one frame lasts at the rate; 0 for a rate of 0 or less (every frame the display
    // gives).
    static double FrameInterval(int targetFrameRate);

    // Marks the start of a frame at the rate.
    void BeginFrame(int targetFrameRate);
    // Seconds the loop waits before the next frame may start; 0 when it is due.
    double DelayBeforeNextFrame() const;

private:
    const Clocks* clocks_;
    double nextFrameDue_ = 0;
    bool started_ = false;
};

}  // namespace platform
