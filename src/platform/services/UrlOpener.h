#pragma once
// Opens a web page or a mail message in the desktop's own programs (the store page, the
// support mail). Only http, https and mailto addresses of printable characters are opened, and
// never through a shell: an address is data, not a command. The headless game logs what it
// would open; the desktop's opener (SDL's) lives in platform/desktop.

#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False, with the reason in the log, for an address that is refused or could not be opened.
    virtual bool Open(std::string_view url) = 0;

    // http://, https:// or mailto: followed by printable ASCII without spaces.
    static bool IsOpenable(std::string_view url);
    // "mailto:" the address, with the subject percent-encoded.
    static std::string MailTo(std::string_view address, std::string_view subject);
};

class HeadlessUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
    // The last address it was asked to open and accepted; empty before.
    const std::string& lastOpened() const { return lastOpened_; }

private:
    std::string lastOpened_;
};

}  // namespace platform
