#pragma once
// Sends the player to the game's store page to rate it, and opens a mail to the support
// address. The addresses and the mail's subject are build settings ("storePageUrl",
// "supportMailAddress", "supportMailSubject"); the desktop opens them with its own programs.

#include "core/ServiceSingleton.h"

namespace Brimvale::Controllers {

class RateGameController : public ServiceSingleton<RateGameController> {
public:
    static constexpr const char* storePageSetting = "storePageUrl";
    static constexpr const char* supportAddressSetting = "supportMailAddress";
    static constexpr const char* supportSubjectSetting = "supportMailSubject";

    // Whether the page was handed to the desktop.
    bool AskForReview();
    bool OpenSupportMail();

private:
    bool Open(const std::string& url, const char* what);
};

}  // namespace Brimvale::Controllers
