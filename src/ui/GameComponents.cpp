/*
 * Fills the registry it is given with the game's component types, each stored under a plain
 * string. Some types are registered directly here, while whole groups are left to register
 * functions that receive the same registry: the platform's own components, services, sections,
 * agents, meta, offers, quests, tutorial flow, views, HUD, panels and settings with audio. The
 * code runs straight through once per call and keeps no state of its own.
 */
#include "ui/GameComponents.h"

#include "agents/AgentComponents.h"
#include "core/SaveController.h"
#include "core/SceneController.h"
#include "core/SceneFlowComponents.h"
#include "core/TimeController.h"
#include "data/GlobalSettingsController.h"
#include "data/RemoteConfigController.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "meta/MetaComponents.h"
#include "platform/render/RegisterEngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "sections/SectionComponents.h"
#include "services/ServiceComponents.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialObject.h"
#include "tutorial/flow/FlowComponents.h"
#include "ui/SettingsAudioComponents.h"
#include "ui/UILoadingSceneView.h"
#include "ui/camera/CameraController.h"
#include "ui/hud/HudComponents.h"
#include "ui/input/ClickableObjective.h"
#include "ui/input/InputController.h"
#include "ui/input/RaycastInputController.h"
#include "ui/offers/OfferComponents.h"
#include "ui/panels/PanelComponents.h"
#include "ui/quests/QuestComponents.h"
#include "ui/views/ViewComponents.h"

namespace Brimvale {

// The using directives only shorten the type names below. The registered strings carry no
// namespace either way, so two classes of the same name in different namespaces would ask for the
// same string.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
    using namespace Controllers::Project;
    using namespace Controllers::Gameplay;
    using namespace Components;

    // The string, not the class name, is what content files use. A class can be renamed freely in
    // C++ as long as its string stays, while changing the string cuts off the content that names
    // it.
    registry.Register<ApplicationSetupController>("ApplicationSetupController");
    registry.Register<SaveController>("SaveController");
    registry.Register<SceneController>("SceneController");
    registry.Register<SetupSceneLoader>("SetupSceneLoader");
    registry.Register<LoadingSceneUnloader>("LoadingSceneUnloader");
    registry.Register<EverythingLoadedEventTrigger>("EverythingLoadedEventTrigger");
    registry.Register<DisableOnLoad>("DisableOnLoad");
    registry.Register<UI::UILoadingSceneView>("UILoadingSceneView");
    registry.Register<TimeController>("TimeController");
    registry.Register<GameController>("GameController");
    registry.Register<LevelController>("LevelController");
    registry.Register<Controllers::RemoteConfigController>("RemoteConfigController");
    registry.Register<Controllers::GlobalSettingsController>("GlobalSettingsController");
    // From here on, direct entries and group calls are mixed. A new type that belongs to a group
    // goes into that group's function, so that it isn't entered twice.
    platform::RegisterEngineComponents(registry);
    RegisterServiceComponents(registry);
    RegisterSectionComponents(registry);
    RegisterAgentComponents(registry);
    RegisterMetaComponents(registry);
    registry.Register<Controllers::TutorialController>("TutorialController");
    RegisterOfferComponents(registry);
    RegisterQuestComponents(registry);
    TesselModules::FlowActions::RegisterFlowComponents(registry);
    UI::RegisterViewComponents(registry);
    UI::RegisterHudComponents(registry);
    UI::RegisterPanelComponents(registry);
    registry.Register<Controllers::TutorialObject>("TutorialObject");
    RegisterSettingsAudioComponents(registry);
    registry.Register<Controllers::CameraController>("CameraController");
    registry.Register<Controllers::InputController>("InputController");
    registry.Register<Controllers::RaycastInputController>("RaycastInputController");
    registry.Register<ClickableObjective>("ClickableObjective");
}

}  // namespace Brimvale
