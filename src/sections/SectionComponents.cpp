/*
 * Connects the type names found in content with the component classes that implement them. One
 * call fills the given registry with the sections, their controllers and the helper components
 * around them, and it keeps no state of its own. A new component of this group needs an entry here
 * before content can refer to it by name.
 */
#include "sections/SectionComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "sections/BeltLift.h"
#include "sections/EnableDisableActivator.h"
#include "sections/EnableDisableWithSection.h"
#include "sections/InvokeExtraActionsWhenSectionUpgraded.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightFlame.h"
#include "sections/MysticLightsController.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"

namespace Brimvale {

void RegisterSectionComponents(platform::ComponentRegistry& registry) {
    using namespace Components;
    // The string is the key, independent of the C++ name: a class can be renamed freely, but a
    // string only together with the content that uses it.
    registry.Register<Controllers::Gameplay::SectionsController>("SectionsController");
    registry.Register<SectionUniversal>("SectionUniversal");
    registry.Register<SectionParkEntrance>("SectionParkEntrance");
    registry.Register<SectionLifts>("SectionLifts");
    registry.Register<EnableDisableWithSection>("EnableDisableWithSection");
    registry.Register<EnableDisableActivator>("EnableDisableActivator");
    registry.Register<InvokeExtraActionsWhenSectionUpgraded>(
        "InvokeExtraActionsWhenSectionUpgraded");
    registry.Register<BeltLift>("BeltLift");
    registry.Register<Controllers::Gameplay::MysticLightsController>("MysticLightsController");
    registry.Register<MysticLight>("MysticLight");
    registry.Register<MysticLightFlame>("MysticLightFlame");
}

}  // namespace Brimvale
