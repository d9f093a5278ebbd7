/*
 * Decides which addresses may be opened, builds mail addresses, and stands in for a desktop by
 * logging and remembering what it accepts.
 */
#include "platform/services/UrlOpener.h"

#include <array>

#include "platform/log/Log.h"

namespace platform {

bool UrlOpener::IsOpenable(std::string_view url) {
    constexpr std::array<std::string_view, 3> schemes{"https://", "http://", "mailto:"};
    bool known = false;
    for (std::string_view scheme : schemes) {
        known = known || (url.starts_with(scheme) && url.size() > scheme.size());
    }
    if (!known) {
        return false;
    }
    for (char c : url) {
        // Bytes of non-ASCII text fail here whether char is signed (below space) or unsigned
        // (above '~').
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::string UrlOpener::MailTo(std::string_view address, std::string_view subject) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "mailto:";
    url += address;
    url += "?subject=";
    // Unsigned, so that the shift below gives an index from 0 to 15. A space (0x20) becomes "%20",
    // and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : subject) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool HeadlessUrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        log::Warning("Refused to open \"{}\": not a web or mail address", url);
        return false;
    }
    log::Info("Would open {} (no desktop to open it on)", url);
    lastOpened_ = std::string(url);
    return true;
}

}  // namespace platform
