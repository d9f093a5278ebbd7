/*
 * Binds the flow components' C++ types to the type names that content refers to, in one function
 * that fills the given registry.
 */
#include "tutorial/flow/FlowComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "tutorial/flow/BasicActions.h"
#include "tutorial/flow/CameraActions.h"
#include "tutorial/flow/DragonActions.h"
#include "tutorial/flow/FadeActions.h"
#include "tutorial/flow/FlowActionsController.h"
#include "tutorial/flow/FlowActionsSequencer.h"
#include "tutorial/flow/PlaybackActions.h"
#include "tutorial/flow/SlideActions.h"

namespace TesselModules::FlowActions {

// Content finds a type by the string, not by the class name, so a class can be renamed freely
// while a changed string breaks the content that uses it. A new action needs a line here before
// content can name it.
void RegisterFlowComponents(platform::ComponentRegistry& registry) {
    // Not an action itself: it is the host for routines started with Play.
    registry.Register<FlowActionsController>("FlowActionsController");
    registry.Register<FlowActionsSequencer>("FlowActionsSequencer");
    registry.Register<CanvasGroupInitializer>("CanvasGroupInitializer");
    registry.Register<DoWaitForSeconds>("DoWaitForSeconds");
    registry.Register<DoSetObjectActive>("DoSetObjectActive");
    registry.Register<DoCanvasGroupInteractable>("DoCanvasGroupInteractable");
    // Only the two final fades are registered. Their shared base, DoFadeCanvasGroup, has a
    // protected constructor that wants the alpha to fade to, so it cannot be created by name.
    registry.Register<DoFadeInCanvasGroup>("DoFadeInCanvasGroup");
    registry.Register<DoFadeOutCanvasGroup>("DoFadeOutCanvasGroup");
    registry.Register<DoShowPartialUI>("DoShowPartialUI");
    registry.Register<DoShowUI>("DoShowUI");
    registry.Register<DoHideUI>("DoHideUI");
    registry.Register<DoPlayAnimatorState>("DoPlayAnimatorState");
    registry.Register<DoPlayLegacyAnimation>("DoPlayLegacyAnimation");
    registry.Register<DoPlayParticles>("DoPlayParticles");
    registry.Register<DoPlayTimeline>("DoPlayTimeline");
    registry.Register<DoMoveCameraOneTime>("DoMoveCameraOneTime");
    registry.Register<DoShakeCamera>("DoShakeCamera");
    registry.Register<GuardSetDestinationToRandomWaypointAction>(
        "GuardSetDestinationToRandomWaypointAction");
    registry.Register<DoSetCanUseDragon>("DoSetCanUseDragon");
    registry.Register<DoShowDragonPlaceFirstTime>("DoShowDragonPlaceFirstTime");
    registry.Register<DoSpawnVipClient>("DoSpawnVipClient");
    registry.Register<DoStartVipClientBehaviour>("DoStartVipClientBehaviour");
    registry.Register<DoFlyDragonAlongPath>("DoFlyDragonAlongPath");
}

}  // namespace TesselModules::FlowActions
