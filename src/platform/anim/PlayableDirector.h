#pragma once
// A timeline player: a playhead over an authored duration that sends signals at authored
// times and keeps the objects its tracks are bound to. The tracks' own animation is drawn by
// the window; the playhead, signals and bindings are the same with or without one.
//
// Content ("PlayableDirector" component): "duration" (s), "playOnAwake" (false), "wrapMode"
// ("None" stops at the end, "Hold" stays on the last frame, "Loop"), "signalReceivers": [ids
// of the objects that receive signals], "signals": [{"time", "receiver" (one of those ids),
// "signal"}], "bindingTargets": [ids], "bindings": [{"track", "target" (one of those ids,
// optional)}].
//
// A signal reaches every enabled ISignalReceiver on its receiver object when the playhead
// passes its time (the start time included on Play). A receiver may move the playhead
// (SetTime, Stop); the step then goes on from there in the next frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/scene/Ref.h"

namespace platform {

class GameObject;
class ISignalReceiver;

enum class DirectorWrapMode { Hold, Loop, None };

class PlayableDirector : public AnimatedComponent {
public:
    PlayableDirector();

    void Configure(FieldReader& fields) override;

    double duration() const { return duration_; }
    void SetDuration(double seconds);
    double time() const { return time_; }
    void SetTime(double seconds);
    // Negative speeds count as 0.
    double speed() const { return speed_; }
    void SetSpeed(double value);
    DirectorWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }

    // From the current time (0 after Stop or the end); a paused timeline resumes.
    void Play();
    // Back to time 0, not playing.
    void Stop();
    void Pause();
    bool IsPlaying() const { return playing_ && !paused_; }

    void AddSignal(double time, GameObject& receiver, std::string signal);

    void AddTrack(std::string name, GameObject* target = nullptr);
    std::vector<std::string> TrackNames() const;
    // False when there is no such track.
    bool SetBinding(std::string_view track, GameObject* target);
    // nullptr when unbound or when the bound object has been destroyed.
    GameObject* GetBinding(std::string_view track) const;
    // Binds every track whose name contains "agent", so one authored timeline serves
    // whichever character uses it. Returns how many were bound.
    int BindAgentTracks(GameObject* target);

    void Advance(float deltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Receiver {
        GameObject* object = nullptr;
        Ref<const Component> life;
    };
    struct Signal {
        double time = 0.0;
        int receiver = -1;
        std::string name;
    };
    struct Track {
        std::string name;
        Receiver target;
        int authored = -1;  // index into bindingTargets_ until settled
    };

    // Turns the resolved content references into live links.
    void Settle();
    int AddReceiver(GameObject& object);
    // Delivers the signals in [from, to] (from itself only when `inclusive`); false when a
    // receiver moved the playhead.
    bool Fire(double from, double to, bool inclusive);
    Track* FindTrack(std::string_view name);

    double duration_ = 0.0;
    double time_ = 0.0;
    double speed_ = 1.0;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
    bool playOnAwake_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool freshStart_ = false;
    bool settled_ = false;
    uint64_t moves_ = 0;           // counts playhead moves from outside the step
    std::vector<Signal> signals_;  // by time
    std::vector<Receiver> receivers_;
    std::vector<Track> tracks_;
    // Content references, filled in when the file is resolved.
    std::vector<ISignalReceiver*> signalReceivers_;
    std::vector<Component*> bindingTargets_;
    std::vector<std::pair<double, std::string>> authoredSignals_;
    std::vector<int> authoredSignalReceivers_;
};

}  // namespace platform
