/*
 * Keeps one due time that BeginFrame advances by an interval per frame and DelayBeforeNextFrame
 * measures against the clock.
 */
#include "platform/time/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::FrameInterval(int targetFrameRate) {
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

void FramePacer::BeginFrame(int targetFrameRate) {
    const double now = clocks_->RealtimeSinceStartup();
    const double interval = FrameInterval(targetFrameRate);
    double scheduled = started_ ? nextFrameDue_ : now;
    // At 50 fps, a frame 5 ms late keeps its slot, leaving a 15 ms wait.
    if (now - scheduled >= interval) {
        scheduled = now;  // a stall (or no pacing): the schedule starts again from here
    }
    nextFrameDue_ = scheduled + interval;
    started_ = true;
}

double FramePacer::DelayBeforeNextFrame() const {
    return started_ ? std::max(0.0, nextFrameDue_ - clocks_->RealtimeSinceStartup()) : 0.0;
}

}  // namespace platform
