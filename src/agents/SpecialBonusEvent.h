/*
 * Declares the bus event that requests a special bonus, with the kind of bonus as its payload.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

enum class SpecialBonusEvent : int {
    RequestActivateSpecialBonus = 0,  // payload: Brimvale::SpecialBonusType
};
BRIMVALE_EVENT_ENUM(SpecialBonusEvent, "Brimvale.Controllers.SpecialBonusEvent",
                    RequestActivateSpecialBonus)

}  // namespace Brimvale::Controllers
