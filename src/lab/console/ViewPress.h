#pragma once
// What the commands of views share with `press` and `ui`.

#include <string>
#include <string_view>

namespace Brimvale {

class Console;
namespace UI {
class BaseView;
}

// Presses the element at `id` (a path of object names from its view) as `press` does: a tap on
// its centre through the interface's pointer router. Throws CommandError naming why it cannot
// (not found, hidden, not interactable, covered).
void PressElement(Console& console, const std::string& id);
// The registered view of that type; CommandError when there is none.
UI::BaseView& ViewOfType(std::string_view type);

}  // namespace Brimvale
