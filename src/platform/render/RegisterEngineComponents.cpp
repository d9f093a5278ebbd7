/*
 * Enters the engine's component types in one registry under the names content files use.
 * Rendering, collider, curve and audio types are entered directly, while animation, navigation and
 * interface types come from their own functions, which receive the same registry.
 */
#include "platform/render/RegisterEngineComponents.h"

#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/curve/CurvePathComponent.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"

namespace platform {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The string is independent of the class name: renaming the class leaves content files
    // working, changing the string does not.
    registry.Register<PrimitiveRenderer>("PrimitiveRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CurvePathComponent>("CurvePathComponent");
    registry.Register<AudioSource>("AudioSource");
    RegisterAnimationComponents(registry);
    RegisterNavigationComponents(registry);
    ui::RegisterUiComponents(registry);
}

}  // namespace platform
