#pragma once
// Opens a view by its type name; a view the running game does not have opens nothing.

#include <string_view>

namespace Brimvale::UI {

void OpenView(std::string_view typeName);
bool ViewExists(std::string_view typeName);

}  // namespace Brimvale::UI
