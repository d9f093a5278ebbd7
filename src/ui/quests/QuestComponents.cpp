/*
 * Registers the three quest component classes under strings that match the class names without
 * their namespace, so the registry knows them by name.
 */
#include "ui/quests/QuestComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/quests/QuestToastItem.h"
#include "ui/quests/QuestToastsView.h"
#include "ui/quests/QuestsView.h"

namespace Brimvale {

void RegisterQuestComponents(platform::ComponentRegistry& registry) {
    registry.Register<UI::QuestsView>("QuestsView");
    registry.Register<UI::QuestToastItem>("QuestToastItem");
    registry.Register<UI::QuestToastsView>("QuestToastsView");
}

}  // namespace Brimvale
