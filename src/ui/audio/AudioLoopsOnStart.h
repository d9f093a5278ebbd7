#pragma once
// Starts the scene's music and ambience loops on the audio controller.
//
// Content ("AudioLoopsOnStart"): "music" and "ambient" (sound names; empty: leave that channel
// as it is), "musicVolume" (0.35) and "ambientVolume" (0.5).

#include <string>

#include "platform/scene/Component.h"

namespace Brimvale::UI {

class AudioLoopsOnStart : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Start() override;

private:
    std::string music_;
    std::string ambient_;
    float musicVolume_ = 0.35f;
    float ambientVolume_ = 0.5f;
};

}  // namespace Brimvale::UI
