/*
 * Ties the type names that content uses to the component classes, as in {"type": "DoHideView"}.
 * The strings are the contract with content: changing one breaks the data that names it, while a
 * class can be renamed freely. LoopTween, the base the three looping tweens share, has no name of
 * its own here and so cannot be asked for through this list.
 */
#include "ui/views/ViewComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/views/CanvasController.h"
#include "ui/views/DisableCameraRendering.h"
#include "ui/views/ExitGameView.h"
#include "ui/views/FadeScreenView.h"
#include "ui/views/PoolController.h"
#include "ui/views/ShowHideViewTween.h"
#include "ui/views/ViewFlowActions.h"
#include "ui/views/ViewLoopTweens.h"

namespace Brimvale::UI {

void RegisterViewComponents(platform::ComponentRegistry& registry) {
    registry.Register<Controllers::Project::CanvasController>("CanvasController");
    registry.Register<Controllers::Project::PoolController>("PoolController");
    registry.Register<ShowHideViewTween>("ShowHideViewTween");
    registry.Register<DisableCameraRendering>("DisableCameraRendering");
    registry.Register<ExitGameView>("ExitGameView");
    registry.Register<FadeScreenView>("FadeScreenView");
    registry.Register<RightViewTween>("RightViewTween");
    registry.Register<ScaleTween>("ScaleTween");
    registry.Register<UITransitionEffectAnimation>("UITransitionEffectAnimation");
    registry.Register<DoShowView>("DoShowView");
    registry.Register<DoHideView>("DoHideView");
}

}  // namespace Brimvale::UI
