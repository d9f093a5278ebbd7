#pragma once
// The language of the game's texts and the culture of its numbers, switched together: German
// texts come with German number punctuation.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace Brimvale {

// "en" or "de"; false (nothing changes) for a language without a term table.
bool ApplyGameLanguage(platform::Engine& engine, std::string_view language);
// "en" or "de", from the current culture.
std::string CurrentGameLanguage();

}  // namespace Brimvale
