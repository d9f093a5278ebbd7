#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The quests view and the quest notices, by the names content files use.
void RegisterQuestComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
