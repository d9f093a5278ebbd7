#pragma once
// The keys the game listens to: Escape is the device's back button, F11 the desktop's
// full-screen switch.

#include <optional>
#include <string_view>

namespace platform {

enum class Key { Escape, F11 };
inline constexpr int kKeyCount = 2;

std::string_view KeyName(Key key);
// "escape" or "f11", as the console writes them.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
