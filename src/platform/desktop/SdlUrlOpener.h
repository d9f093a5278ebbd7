#pragma once
// The desktop's URL opener: hands web and mail addresses to the desktop's own programs through
// SDL (which starts the opener directly, never a shell). The desktop app installs it in
// PlatformServices::urlOpener in place of the headless one.

#include "platform/services/UrlOpener.h"

namespace platform {

class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace platform
