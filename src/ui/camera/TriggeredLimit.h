#pragma once

namespace Brimvale::Controllers {

// The axis on which a clamped camera position met the allowed volume's bounds.
enum class TriggeredLimit : int { None = 0, X = 1, Y = 2, Z = 3 };

}  // namespace Brimvale::Controllers
