/*
 * Ties the names used in content to the catalogue's component classes, with one Register call for
 * each class. Every string is the class's own name without its namespace, and the calls follow the
 * alphabetical order of the includes, so a forgotten entry shows when the two lists are compared.
 * The function keeps no state of its own; everything goes into the registry it is given.
 */
#include "agents/catalogue/CatalogueComponents.h"

#include "agents/catalogue/ActivateClientAgentItemAction.h"
#include "agents/catalogue/ActivateClientAgentPartialItemAction.h"
#include "agents/catalogue/AnimationEventTrigger.h"
#include "agents/catalogue/ClientAgentParticlesSignalAction.h"
#include "agents/catalogue/ClientAgentPlayTimelineAction.h"
#include "agents/catalogue/ClientAgentPortalLoopAction.h"
#include "agents/catalogue/ClientAgentSetAnimatorCarryingLayerWeightAction.h"
#include "agents/catalogue/ClientAgentSetAnimatorWalkStateAction.h"
#include "agents/catalogue/ClientAgentShadowAction.h"
#include "agents/catalogue/ClientLookAtTweenAction.h"
#include "agents/catalogue/ClientMoveTweenAction.h"
#include "agents/catalogue/EnableAgentRenderersAction.h"
#include "agents/catalogue/GoToAndUseRandomItemFromLocatorAction.h"
#include "agents/catalogue/LiftFlyAction.h"
#include "agents/catalogue/ParticlesSignalAction.h"
#include "agents/catalogue/PlayBehaviourSignalAction.h"
#include "agents/catalogue/PlayClientAgentAnimatorStateAction.h"
#include "agents/catalogue/PlayClientAgentParticlesAction.h"
#include "agents/catalogue/PlayLegacyAnimationAction.h"
#include "agents/catalogue/PlayOtherAnimatorStateAction.h"
#include "agents/catalogue/PlayParticlesAction.h"
#include "agents/catalogue/ResetNavigationPathAction.h"
#include "agents/catalogue/SetClientAgentNavigationEnabled.h"
#include "agents/catalogue/SetClientFaceTomatoEnabledSignalAction.h"
#include "agents/catalogue/SetDestinationAction.h"
#include "agents/catalogue/SetDestinationToTemporaryLocatorAction.h"
#include "agents/catalogue/SetObjectActiveAction.h"
#include "agents/catalogue/SetPushupBoxParentAction.h"
#include "agents/catalogue/SetRandomDestinationInsideColliderAction.h"
#include "agents/catalogue/SetRandomLineLocatorDestinationAction.h"
#include "agents/catalogue/SetRandomLocatorDestinationAction.h"
#include "agents/catalogue/StopParticlesAction.h"
#include "agents/catalogue/StopPlayLegacyAnimationAction.h"
#include "agents/catalogue/StopTimelineAction.h"
#include "agents/catalogue/StopUseMassageBedAction.h"
#include "agents/catalogue/TimelineClipLoopSignalAction.h"
#include "agents/catalogue/TweenPositionAction.h"
#include "agents/catalogue/UseCannonAction.h"
#include "agents/catalogue/UseMassageBedAction.h"
#include "agents/catalogue/UseRestaurantTableAction.h"
#include "agents/catalogue/WaitForAnimationEventTriggerAction.h"
#include "agents/catalogue/WaitForClientAnimationEventTriggerAction.h"
#include "agents/catalogue/WaitForCompleteClientAnimatorStateAction.h"
#include "agents/catalogue/WaitForSecondsAction.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

// A new class needs three things kept in step: its include, its type as the template argument and
// its name as text. The compiler checks the first two but not the string, so a misspelt one still
// builds. The same goes for a rename: changing the class leaves the literal as it was, and
// existing content refers to the literal.
void RegisterCatalogueComponents(platform::ComponentRegistry& registry) {
    // The namespace appears only in the template argument, so moving a class to another namespace
    // changes this line but not the name that content uses.
    registry.Register<Modules::Tessel::Actions::ActivateClientAgentItemAction>(
        "ActivateClientAgentItemAction");
    registry.Register<Modules::Tessel::Actions::ActivateClientAgentPartialItemAction>(
        "ActivateClientAgentPartialItemAction");
    // Not an action: it has no routine to run. It is a component that remembers the last animation
    // event, and it belongs in this list because actions that wait for such an event need it on
    // the animator's object.
    registry.Register<AnimationEventTrigger>("AnimationEventTrigger");
    // Declared in the global namespace, hence the short template argument. It is driven by
    // timeline signals through OnSignal, not by GetActionEnumerator.
    registry.Register<ClientAgentParticlesSignalAction>("ClientAgentParticlesSignalAction");
    // Depends on a PlayableDirector on the same object. Without one the action logs a warning and
    // its routine ends after one frame, leaving the client where it was.
    registry.Register<Modules::Tessel::Actions::ClientAgentPlayTimelineAction>(
        "ClientAgentPlayTimelineAction");
    registry.Register<Modules::Tessel::Actions::ClientAgentPortalLoopAction>(
        "ClientAgentPortalLoopAction");
    registry.Register<Modules::Tessel::Actions::ClientAgentSetAnimatorCarryingLayerWeightAction>(
        "ClientAgentSetAnimatorCarryingLayerWeightAction");
    registry.Register<Modules::Tessel::Actions::ClientAgentSetAnimatorWalkStateAction>(
        "ClientAgentSetAnimatorWalkStateAction");
    registry.Register<Modules::Tessel::Actions::ClientAgentShadowAction>("ClientAgentShadowAction");
    registry.Register<Modules::Tessel::Actions::ClientLookAtTweenAction>("ClientLookAtTweenAction");
    registry.Register<Modules::Tessel::Actions::ClientMoveTweenAction>("ClientMoveTweenAction");
    registry.Register<Modules::Tessel::Actions::EnableAgentRenderersAction>(
        "EnableAgentRenderersAction");
    registry.Register<Modules::Tessel::Actions::GoToAndUseRandomItemFromLocatorAction>(
        "GoToAndUseRandomItemFromLocatorAction");
    registry.Register<Modules::Tessel::Actions::LiftFlyAction>("LiftFlyAction");
    // This name is also the tail of ClientAgentParticlesSignalAction above. They are separate
    // classes with separate entries, so content has to spell out in full the one it means.
    registry.Register<ParticlesSignalAction>("ParticlesSignalAction");
    registry.Register<PlayBehaviourSignalAction>("PlayBehaviourSignalAction");
    registry.Register<Modules::Tessel::Actions::PlayClientAgentAnimatorStateAction>(
        "PlayClientAgentAnimatorStateAction");
    registry.Register<Modules::Tessel::Actions::PlayClientAgentParticlesAction>(
        "PlayClientAgentParticlesAction");
    registry.Register<Modules::Tessel::Actions::PlayLegacyAnimationAction>(
        "PlayLegacyAnimationAction");
    registry.Register<Modules::Tessel::Actions::PlayOtherAnimatorStateAction>(
        "PlayOtherAnimatorStateAction");
    registry.Register<Modules::Tessel::Actions::PlayParticlesAction>("PlayParticlesAction");
    registry.Register<Modules::Tessel::Actions::ResetNavigationPathAction>(
        "ResetNavigationPathAction");
    // The only class taken from the Actions namespace here whose name does not end in Action. The
    // string follows the class, so adding the ending to the text alone would give content a
    // different name.
    registry.Register<Modules::Tessel::Actions::SetClientAgentNavigationEnabled>(
        "SetClientAgentNavigationEnabled");
    registry.Register<SetClientFaceTomatoEnabledSignalAction>(
        "SetClientFaceTomatoEnabledSignalAction");
    registry.Register<Modules::Tessel::Actions::SetDestinationAction>("SetDestinationAction");
    registry.Register<Modules::Tessel::Actions::SetDestinationToTemporaryLocatorAction>(
        "SetDestinationToTemporaryLocatorAction");
    registry.Register<Modules::Tessel::Actions::SetObjectActiveAction>("SetObjectActiveAction");
    registry.Register<Modules::Tessel::Actions::SetPushupBoxParentAction>(
        "SetPushupBoxParentAction");
    registry.Register<Modules::Tessel::Actions::SetRandomDestinationInsideColliderAction>(
        "SetRandomDestinationInsideColliderAction");
    // Named without the Actions namespace, unlike the two neighbours that also begin with
    // SetRandom. Keep the difference when copying a line from this group.
    registry.Register<SetRandomLineLocatorDestinationAction>(
        "SetRandomLineLocatorDestinationAction");
    registry.Register<Modules::Tessel::Actions::SetRandomLocatorDestinationAction>(
        "SetRandomLocatorDestinationAction");
    registry.Register<Modules::Tessel::Actions::StopParticlesAction>("StopParticlesAction");
    registry.Register<Modules::Tessel::Actions::StopPlayLegacyAnimationAction>(
        "StopPlayLegacyAnimationAction");
    registry.Register<Modules::Tessel::Actions::StopTimelineAction>("StopTimelineAction");
    registry.Register<Modules::Tessel::Actions::StopUseMassageBedAction>("StopUseMassageBedAction");
    // The last of the classes ending in SignalAction, all of which are written here without the
    // Actions namespace.
    registry.Register<TimelineClipLoopSignalAction>("TimelineClipLoopSignalAction");
    registry.Register<Modules::Tessel::Actions::TweenPositionAction>("TweenPositionAction");
    registry.Register<Modules::Tessel::Actions::UseCannonAction>("UseCannonAction");
    registry.Register<Modules::Tessel::Actions::UseMassageBedAction>("UseMassageBedAction");
    registry.Register<Modules::Tessel::Actions::UseRestaurantTableAction>(
        "UseRestaurantTableAction");
    registry.Register<Modules::Tessel::Actions::WaitForAnimationEventTriggerAction>(
        "WaitForAnimationEventTriggerAction");
    // Differs from the entry above only by the word Client, in the type and in the string.
    // Swapping the two strings would still compile and would bind content to the other class.
    registry.Register<Modules::Tessel::Actions::WaitForClientAnimationEventTriggerAction>(
        "WaitForClientAnimationEventTriggerAction");
    registry.Register<Modules::Tessel::Actions::WaitForCompleteClientAnimatorStateAction>(
        "WaitForCompleteClientAnimatorStateAction");
    registry.Register<Modules::Tessel::Actions::WaitForSecondsAction>("WaitForSecondsAction");
}

}  // namespace Brimvale
