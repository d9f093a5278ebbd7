#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

enum class SectionsControllerEvent : int {
    CurrentSelectedSectionChanged = 0,
    SectionBought = 1,    // payload: the section
    SectionUpgraded = 2,  // payload: the section
    SectionsLoaded = 3,
    SectionStandsUpgraded = 4,      // payload: the section
    SectionProfitUpgraded = 5,      // payload: the section
    SectionProcessingUpgraded = 6,  // payload: the section
    LiftsQueueLevelUpgraded = 7,    // payload: the section
};
BRIMVALE_EVENT_ENUM(SectionsControllerEvent,
                    "Brimvale.Controllers.Gameplay.SectionsControllerEvent",
                    CurrentSelectedSectionChanged, SectionBought, SectionUpgraded, SectionsLoaded,
                    SectionStandsUpgraded, SectionProfitUpgraded, SectionProcessingUpgraded,
                    LiftsQueueLevelUpgraded)

}  // namespace Brimvale::Controllers::Gameplay
