#pragma once
// Timeline signal receiver: loops a stretch of a timeline by moving its playhead back (the
// waiting part of a ride, repeated until the service ends).
//
// Operations (signal names): "RewindClip" — set the timeline's time to `time`.
//
// Content ("TimelineClipLoopSignalAction"): "director" (id of an object with a
// PlayableDirector), "time" (seconds, 0).

#include <string_view>

#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/Component.h"

namespace platform {
class PlayableDirector;
}

class TimelineClipLoopSignalAction : public platform::Component, public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    void OnSignal(std::string_view signal) override;

    void RewindClip();

private:
    platform::PlayableDirector* director_ = nullptr;
    double time_ = 0.0;
};
