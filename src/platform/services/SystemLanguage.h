#pragma once
// The device's system language, as a lower-case tag such as "en", "de" or "zh-hant", from the
// locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order). Tests may set it.

#include <optional>
#include <string>

namespace platform {

std::string SystemLanguage();
// Replaces the environment's answer; nullopt goes back to it.
void OverrideSystemLanguage(std::optional<std::string> language);

}  // namespace platform
