#pragma once
// A term the code itself shows (a caption the code composes, not one named in content). Declare
// it once at namespace scope, so the content checker can look every such term up in every
// language table:
//
//   const platform::TermKey kUpgradeTerm{"Upgrade"};
//   text.SetText(localization.Get(kUpgradeTerm.term()));

#include <string_view>
#include <vector>

namespace platform {

class TermKey {
public:
    explicit TermKey(std::string_view term);
    std::string_view term() const { return term_; }

    // Every term declared so far, in declaration order.
    static const std::vector<std::string_view>& All();

private:
    std::string_view term_;
};

}  // namespace platform
