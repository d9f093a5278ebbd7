#include "platform/render/RegisterEngineComponents.h"

#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/curve/CurvePathComponent.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<PrimitiveRenderer>("PrimitiveRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CurvePathComponent>("CurvePathComponent");
    RegisterAnimationComponents(registry);
    RegisterNavigationComponents(registry);
}

}  // namespace platform
