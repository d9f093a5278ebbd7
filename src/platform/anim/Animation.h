#pragma once
// A clip player for models animated by named clips rather than a state machine. One clip
// plays at a time; a clip that does not loop stops at its end and rests there.
//
// Content ("Animation" component): "clips": [{"name", "length" (s), "loop"}], "clip" (the
// default clip), "playAutomatically" (true: the default clip plays whenever it is enabled).

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

class Animation : public AnimatedComponent {
public:
    Animation();

    void Configure(FieldReader& fields) override;

    void AddClip(std::string name, float length, bool loop = false);
    bool HasClip(std::string_view name) const;

    // Plays the clip (a clip that is playing goes on; a stopped or finished one starts over)
    // and stops the others. False, logged, for an unknown clip.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    // Stopping rewinds.
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    // Poses the clip at its last frame and stops it there.
    void JumpToEnd(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    float time(std::string_view name) const;
    float normalizedTime(std::string_view name) const;

    void Advance(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Clip {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        double time = 0.0;
        bool playing = false;
    };
    Clip* Find(std::string_view name);
    const Clip* Find(std::string_view name) const;

    std::vector<Clip> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
};

}  // namespace platform
