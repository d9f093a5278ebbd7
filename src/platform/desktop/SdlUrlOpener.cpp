/*
 * Hands an address to the desktop only if IsOpenable accepts it; a refusal or an SDL failure is
 * logged and returns false.
 */
#include "platform/desktop/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace platform {

bool SdlUrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        log::Warning("Refused to open \"{}\": not a web or mail address", url);
        return false;
    }
    // SDL needs a zero-terminated string, which a string_view does not promise.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        log::Warning("{} could not be opened: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
