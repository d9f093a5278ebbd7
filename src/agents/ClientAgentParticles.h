#pragma once
// The particle effects of a client, one system per kind.
//
// Content: "payParticles", "cryEmojiParticles", "cryEmojiParticles2", "bricksRunParticles",
// "emojiStarsParticles", "emojiTeeth", "starsOverHead": ids of objects with a ParticleSystem,
// each optional.

#include "platform/scene/Component.h"

namespace platform {
class ParticleSystem;
}

namespace Brimvale::Components {

class ClientAgentParticles : public platform::Component {
public:
    enum class ParticleType : int {
        Pay = 0,
        CryEmojiParticles = 1,
        CryEmojiParticles2 = 2,
        BricksRunParticles = 3,
        EmojiStars = 4,
        EmojiTeeth = 5,
        StarsOverHead = 6
    };

    void Configure(platform::FieldReader& fields) override;

    // Plays the system of that kind after `delay` seconds; nothing for a kind the client lacks.
    void PlayParticles(ParticleType type, float delay, bool withChildren);
    platform::ParticleSystem* Find(ParticleType type) const;

private:
    platform::ParticleSystem* payParticles_ = nullptr;
    platform::ParticleSystem* cryEmojiParticles_ = nullptr;
    platform::ParticleSystem* cryEmojiParticles2_ = nullptr;
    platform::ParticleSystem* bricksRunParticles_ = nullptr;
    platform::ParticleSystem* emojiStarsParticles_ = nullptr;
    platform::ParticleSystem* emojiTeeth_ = nullptr;
    platform::ParticleSystem* starsOverHead_ = nullptr;
};

}  // namespace Brimvale::Components
