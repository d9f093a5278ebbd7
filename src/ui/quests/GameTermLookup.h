#pragma once
// The term tables of the language now shown, as the quest pieces look texts up. The lookup
// reads the current language on every call, so a switch of language shows at the next refresh.

#include "meta/Quest.h"

namespace platform {
class Engine;
}

namespace Brimvale::UI {

Controllers::Gameplay::TermLookup GameTermLookup(platform::Engine& engine);

}  // namespace Brimvale::UI
