#pragma once
// The one way a restore brings a saved level, index or counter back into what the game can
// reach: clamped, with a warning that names the value. An edited or damaged save must not
// restore, say, an upgrade level whose price is negative.

#include <algorithm>
#include <string_view>

#include "platform/log/Log.h"

namespace Brimvale {

// `what` names the value for the log, for example "ProfitLevel of section Bricks".
template <class T>
T RestoredInRange(std::string_view what, T value, T lowest, T highest) {
    const T restored = std::clamp(value, lowest, std::max(lowest, highest));
    if (restored != value) {
        platform::log::Warning("The saved {} is {}, outside {}..{}; it is restored as {}", what,
                               value, lowest, highest, restored);
    }
    return restored;
}

}  // namespace Brimvale
