#pragma once

namespace platform {

class ComponentRegistry;

// Registers "Animator", "Animation", "PlayableDirector" and "ParticleSystem" for content files.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace platform
