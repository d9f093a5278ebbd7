/*
 * Runs the frame's input in three steps: clear the old edges, poll the sources, dispatch the
 * gestures. A source answers its poll by calling the Feed methods, which record device state and
 * then route the event. A pointer goes to the sink that owns it, or else past the sinks in turn
 * and on to the gesture service. Recording comes before routing, so the button and touch queries
 * also reflect pointers the interface took.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/ScriptedInput.h"

namespace platform {

Input::Input(Engine& engine) : engine_(engine) {
    engine_.AddSystem(FramePhase::Input, *this);
}

Input::~Input() {
    engine_.RemoveSystem(*this);
    if (headless_) {
        RemoveSource(*headless_);
    }
}

void Input::Tick(const FrameTime&) {
    BeginFrame();
    // A source may remove itself while polled; walk a copy.
    const std::vector<IInputSource*> sources = sources_;
    for (IInputSource* source : sources) {
        source->Poll(*this);
    }
    gestures_.Dispatch();
}

void Input::BeginFrame() {
    keyDown_.fill(false);
    mouseDown_ = false;
    mouseUp_ = false;
    // Ended and cancelled touches stayed listed for the frame they finished in. The rest count as
    // stationary until an event says otherwise.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }
}

void Input::TrackDevices(const PointerEvent& event) {
    pointerPosition_ = event.position;
    if (event.id == 0) {
        if (event.phase == PointerPhase::Down) {
            // A repeated Down while held raises no new edge, yet keeps one already raised this
            // frame. A press and release within one frame leave both edges set and the button not
            // held.
            mouseDown_ = !mouseHeld_ || mouseDown_;
            mouseHeld_ = true;
        } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            mouseUp_ = mouseHeld_ || mouseUp_;
            mouseHeld_ = false;
        }
        return;
    }
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& touch) { return touch.id == event.id; });
    switch (event.phase) {
        case PointerPhase::Down:
            if (found == touches_.end()) {
                touches_.push_back({event.id, TouchPhase::Began, event.position});
            }
            return;
        case PointerPhase::Move:
            if (found != touches_.end()) {
                found->position = event.position;
                // A touch that began this frame stays Began even if it also moved, so a reader can
                // still see its start.
                found->phase =
                    found->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
            }
            return;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (found != touches_.end()) {
                found->position = event.position;
                found->phase =
                    event.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return;
    }
}

void Input::FeedPointer(const PointerEvent& event, bool pinchModifier) {
    TrackDevices(event);
    const auto owner = std::find_if(owners_.begin(), owners_.end(),
                                    [&](const auto& entry) { return entry.first == event.id; });
    if (owner != owners_.end()) {
        // A pointer the interface took stays the interface's until it goes up.
        IPointerSink* sink = owner->second;
        // The entry goes before the sink is called, because a callback that calls RemoveSink
        // changes `owners_`.
        if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            owners_.erase(owner);
        }
        sink->OnPointer(event);
        return;
    }
    const std::vector<IPointerSink*> sinks = sinks_;
    for (IPointerSink* sink : sinks) {
        // Only a taken Down ends the offering. A Move without an owner reaches every sink and then
        // the gestures, whatever the sinks return.
        if (sink->OnPointer(event) && event.phase == PointerPhase::Down) {
            owners_.emplace_back(event.id, sink);
            return;
        }
    }
    gestures_.OnPointer(event, pinchModifier);
}

void Input::FeedWheel(glm::vec2 position, float clicks) {
    pointerPosition_ = position;
    for (const IPointerSink* sink : sinks_) {
        if (sink->IsOver(position)) {
            return;  // scrolling over the interface is the interface's
        }
    }
    gestures_.OnWheel(position, clicks);
}

void Input::FeedKey(Key key, bool down) {
    const auto index = static_cast<size_t>(key);
    // Only the change from up to down is an edge; a repeated Down while held is not.
    if (down && !keyHeld_[index]) {
        keyDown_[index] = true;
    }
    keyHeld_[index] = down;
}

void Input::AddSource(IInputSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void Input::RemoveSource(IInputSource& source) {
    std::erase(sources_, &source);
}

void Input::AddSink(IPointerSink& sink) {
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) {
        sinks_.push_back(&sink);
    }
}

void Input::RemoveSink(IPointerSink& sink) {
    std::erase(sinks_, &sink);
    // Otherwise a pointer the sink had taken would still be routed to it. Its later events take
    // the unowned route, and the gesture service ignores them because it never saw the Down.
    std::erase_if(owners_, [&](const auto& entry) { return entry.second == &sink; });
}

std::vector<IPointerSink*> Input::SinksUnderPointer() const {
    std::vector<IPointerSink*> under;
    for (IPointerSink* sink : sinks_) {
        if (sink->IsOver(pointerPosition_)) {
            under.push_back(sink);
        }
    }
    return under;
}

InputInjector& Input::injector() {
    if (injector_ != nullptr) {
        return *injector_;
    }
    // Built on first request and registered as a source, so each Tick polls it. If requested
    // during a poll, it starts with the next frame, since Tick walks a copy.
    if (!headless_) {
        headless_ = std::make_unique<ScriptedInput>(engine_);
        AddSource(*headless_);
    }
    return *headless_;
}

}  // namespace platform
