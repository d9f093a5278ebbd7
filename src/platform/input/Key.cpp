/*
 * Maps keys to their lower-case console names and back; matching is exact, so "Escape" gives no
 * key.
 */
#include "platform/input/Key.h"

namespace platform {

std::string_view KeyName(Key key) {
    return key == Key::Escape ? "escape" : "f11";
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name == "escape") {
        return Key::Escape;
    }
    if (name == "f11") {
        return Key::F11;
    }
    return std::nullopt;
}

}  // namespace platform
