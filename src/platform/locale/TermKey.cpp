/*
 * Collects terms in a function-local list, so a namespace-scope TermKey finds it built whichever
 * source file initialises first.
 */
#include "platform/locale/TermKey.h"

namespace platform {
namespace {

std::vector<std::string_view>& Declared() {
    static std::vector<std::string_view> terms;
    return terms;
}

}  // namespace

TermKey::TermKey(std::string_view term) : term_(term) {
    Declared().push_back(term);
}

const std::vector<std::string_view>& TermKey::All() {
    return Declared();
}

}  // namespace platform
