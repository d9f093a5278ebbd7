#pragma once
// The command line both apps share: where content and saves live, the seed, the console script,
// the simulated clocks' offsets and the screen size; the desktop adds the fixed step. A bad
// option is reported on standard error and parsing fails.

#include <glm/vec2.hpp>

#include <optional>
#include <string>

#include "lab/GameHost.h"

namespace Brimvale {

enum class AppKind { Headless, Desktop };

struct AppOptions {
    GameOptions game;
    std::string script;
    double wallOffset = 0;
    double bootOffset = 0;
    bool rebooted = false;
    std::optional<glm::ivec2> size;  // "WxH": the window's, or the headless screen's
    bool fixedStep = false;          // desktop: the headless step and clocks
};

// The usage line of the app.
const char* AppUsage(AppKind kind);
// `defaultContent` is used unless --content or BRIMVALE_CONTENT says otherwise.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, AppKind kind,
                                          const std::string& defaultContent);
// "540x960" -> (540, 960); none for anything that is not two positive whole numbers.
std::optional<glm::ivec2> ParseSize(const std::string& text);

}  // namespace Brimvale
