/*
 * Registers the HUD's component types, each under a string equal to its class name, which is how
 * content names them: {"type": "DoCloseResortView"} needs the entry of that name here. The strings
 * are therefore part of the content format, and renaming a class must not change its string unless
 * the content changes too. Views, plain components and flow actions all go through the same call.
 */
#include "ui/hud/HudComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/hud/BottomView.h"
#include "ui/hud/CanvasOfficeUI.h"
#include "ui/hud/DevView.h"
#include "ui/hud/DragonOffscreenArrowView.h"
#include "ui/hud/FlyingCurrencyView.h"
#include "ui/hud/LeftView.h"
#include "ui/hud/PlotPrice.h"
#include "ui/hud/ResortFlowActions.h"
#include "ui/hud/ResortView.h"
#include "ui/hud/SaveNoticeLine.h"
#include "ui/hud/TabletSplash.h"
#include "ui/hud/TopBarView.h"
#include "ui/hud/TopView.h"
#include "ui/hud/UIWorldTextsController.h"
#include "ui/hud/ViewButtonsGate.h"
#include "ui/hud/WorldPlacement.h"

namespace Brimvale::UI {

// A new HUD type needs its header included above and one entry here.
void RegisterHudComponents(platform::ComponentRegistry& registry) {
    registry.Register<TopBarView>("TopBarView");
    registry.Register<TopView>("TopView");
    registry.Register<BottomView>("BottomView");
    registry.Register<LeftView>("LeftView");
    registry.Register<ViewButtonsGate>("ViewButtonsGate");
    registry.Register<FlyingCurrencyView>("FlyingCurrencyView");
    registry.Register<UIWorldTextsController>("UIWorldTextsController");
    registry.Register<UIWorldText>("UIWorldText");
    registry.Register<UIBillboard>("UIBillboard");
    registry.Register<UILocalPositionY>("UILocalPositionY");
    registry.Register<UIHideBeforeSpecificSectionBought>("UIHideBeforeSpecificSectionBought");
    registry.Register<CanvasOfficeUI>("CanvasOfficeUI");
    registry.Register<DragonOffscreenArrowView>("DragonOffscreenArrowView");
    registry.Register<DoShowDragonOffscreenArrowView>("DoShowDragonOffscreenArrowView");
    registry.Register<DoHideDragonOffscreenArrowView>("DoHideDragonOffscreenArrowView");
    registry.Register<ResortView>("ResortView");
    // ResortView looks for this type on each dot it creates and stops at the first dot without it,
    // so the page dots depend on this entry.
    registry.Register<GroupCircle>("GroupCircle");
    registry.Register<DoChangeLevelAction>("DoChangeLevelAction");
    registry.Register<DoCloseResortView>("DoCloseResortView");
    registry.Register<DoWelcomeToNewResortVibration>("DoWelcomeToNewResortVibration");
    registry.Register<DevView>("DevView");
    registry.Register<DevViewHoldSpot>("DevViewHoldSpot");
    registry.Register<SaveNoticeLine>("SaveNoticeLine");
    registry.Register<TabletSplash>("TabletSplash");
    registry.Register<PlotPrice>("PlotPrice");
}

}  // namespace Brimvale::UI
