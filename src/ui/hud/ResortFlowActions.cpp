/*
 * Carries out the steps of a resort change as coroutines for a flow to play. One closes the panel
 * with a burst, one loads the next level and fills in the welcome text, and one merely lets a
 * frame pass. Controllers that are absent are skipped, so a step still finishes and the flow can
 * go on.
 */
#include "ui/hud/ResortFlowActions.h"

#include "core/Extensions.h"
#include "data/LevelData.h"
#include "economy/LevelController.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/LocalizedText.h"
#include "tutorial/flow/PlaybackActions.h"
#include "ui/camera/CameraController.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

const platform::TermKey kWelcomeTerm{"RestortViewWelcomeText"};

}  // namespace

void DoChangeLevelAction::Configure(platform::FieldReader& fields) {
    fields.Reference("welcomeText", welcomeText_);
}

platform::Routine DoChangeLevelAction::GetActionEnumerator() {
    auto* levels = Controllers::Gameplay::LevelController::Instance();
    const Data::LevelData* next = levels != nullptr ? levels->GetNextLevelData() : nullptr;
    if (next != nullptr) {
        // Name and multiplier are put into strings before the load, so the welcome text does not
        // depend on what the load does to the level data.
        const std::string name = engine().Facility<platform::Localization>().Get(next->levelName);
        const std::string multiplier =
            Utils::Extensions::ToGoodString(next->GetRemoteProfitBonusMultiplier(), false);
        levels->LoadNextLevel();
        if (welcomeText_ != nullptr) {
            welcomeText_->Set(kWelcomeTerm.term(), {name, "<sprite=0>", multiplier}, "");
        }
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine.
    co_return;
}

platform::Routine DoCloseResortView::GetActionEnumerator() {
    if (const auto* rig = Controllers::CameraController::Instance()) {
        if (auto* burst =
                rig->gameObject()
                    .GetComponentInChildren<TesselModules::FlowActions::DoPlayParticles>()) {
            burst->Play();
        }
    }
    if (auto* views = Controllers::Project::CanvasController::Instance()) {
        views->HideLastVisibleView();
    }
    // Leaves one frame between hiding the panel and the end of this step.
    co_await platform::NextFrame();
}

platform::Routine DoWelcomeToNewResortVibration::GetActionEnumerator() {
    co_await platform::NextFrame();
}

}  // namespace Brimvale::UI
