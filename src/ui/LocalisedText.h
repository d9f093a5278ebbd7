#pragma once
// A text as the views hand it to the localised-text component: a term of the locale tables and
// the values its {0}, {1}, ... are replaced with.

#include <string>
#include <vector>

namespace platform::ui {
class LocalizedText;
}

namespace Brimvale::UI {

struct LocalisedText {
    std::string term;
    std::vector<std::string> arguments;

    friend bool operator==(const LocalisedText&, const LocalisedText&) = default;
};

// Shows `text` in the component (when there is one); nothing is redone when it shows that
// already, so views may poll.
void ShowIn(platform::ui::LocalizedText* target, const LocalisedText& text);

}  // namespace Brimvale::UI
