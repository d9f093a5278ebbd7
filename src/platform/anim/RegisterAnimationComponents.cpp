/*
 * Ties each component name used in content files to the C++ class that implements it, in one call
 * on the caller's registry; the names are the keys authored content refers to, so renaming one
 * breaks content that uses it.
 */
#include "platform/anim/RegisterAnimationComponents.h"

#include "platform/anim/FigureMotion.h"
#include "platform/anim/Oscillator.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<Animation>("Animation");
    registry.Register<PlayableDirector>("PlayableDirector");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<FigureMotion>("FigureMotion");
    registry.Register<Oscillator>("Oscillator");
}

}  // namespace platform
