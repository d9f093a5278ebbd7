/*
 * Maps each particle kind to one optional system and plays it on request. Configure fills the
 * pointers from the scene's fields, Find turns a kind into its pointer, and PlayParticles goes
 * through Find, so a field left unset makes that kind do nothing.
 */
#include "agents/ClientAgentParticles.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Components {

void ClientAgentParticles::Configure(platform::FieldReader& fields) {
    fields.Reference("payParticles", payParticles_);
    fields.Reference("cryEmojiParticles", cryEmojiParticles_);
    fields.Reference("cryEmojiParticles2", cryEmojiParticles2_);
    fields.Reference("bricksRunParticles", bricksRunParticles_);
    fields.Reference("emojiStarsParticles", emojiStarsParticles_);
    fields.Reference("emojiTeeth", emojiTeeth_);
    fields.Reference("starsOverHead", starsOverHead_);
}

platform::ParticleSystem* ClientAgentParticles::Find(ParticleType type) const {
    switch (type) {
        case ParticleType::Pay:
            return payParticles_;
        case ParticleType::CryEmojiParticles:
            return cryEmojiParticles_;
        case ParticleType::CryEmojiParticles2:
            return cryEmojiParticles2_;
        case ParticleType::BricksRunParticles:
            return bricksRunParticles_;
        case ParticleType::EmojiStars:
            return emojiStarsParticles_;
        case ParticleType::EmojiTeeth:
            return emojiTeeth_;
        case ParticleType::StarsOverHead:
            return starsOverHead_;
    }
    // Reached when the value matches none of the enumerators, for example an int cast to
    // ParticleType. The switch has no default label, so a compiler can warn about a kind added to
    // the enum but not here.
    return nullptr;
}

void ClientAgentParticles::PlayParticles(ParticleType type, float delay, bool withChildren) {
    platform::ParticleSystem* system = Find(type);
    if (system == nullptr) {
        return;
    }
    // Set before Play so that this start uses it; each call replaces the delay left by the
    // previous one.
    system->SetStartDelay(delay);
    system->Play(withChildren);
}

}  // namespace Brimvale::Components
