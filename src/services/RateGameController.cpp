/*
 * Turns build settings into addresses and hands them to the platform's opener. AskForReview passes
 * the page as it stands, while OpenSupportMail builds a mail link first. Both end in Open, which
 * returns false when there is no address or no opener.
 */
#include "services/RateGameController.h"

#include <string>

#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers {
namespace {

const std::string& Setting(platform::Engine& engine, const char* key) {
    // Static, so the returned reference stays valid after the call when there are no build
    // settings.
    static const std::string none;
    const platform::BuildSettings* build = engine.services().build;
    return build != nullptr ? build->Get(key) : none;
}

}  // namespace

bool RateGameController::AskForReview() {
    return Open(Setting(engine(), storePageSetting), "store page");
}

bool RateGameController::OpenSupportMail() {
    const std::string& address = Setting(engine(), supportAddressSetting);
    if (address.empty()) {
        // The empty address is passed on unchanged so that Open logs it; a mail link built from it
        // might not be empty.
        return Open(address, "support mail");
    }
    return Open(platform::UrlOpener::MailTo(address, Setting(engine(), supportSubjectSetting)),
                "support mail");
}

bool RateGameController::Open(const std::string& url, const char* what) {
    platform::UrlOpener* opener = engine().services().urlOpener;
    if (url.empty()) {
        platform::log::Error("The build has no {} address", what);
        return false;
    }
    if (opener == nullptr) {
        platform::log::Warning("Nothing can open the {} ({})", what, url);
        return false;
    }
    return opener->Open(url);
}

}  // namespace Brimvale::Controllers
