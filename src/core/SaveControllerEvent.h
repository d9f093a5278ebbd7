/*
 * Names the points of loading and saving as events; SaveWatcher, for one, listens for
 * GameDataSaved to learn that a save went through.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Project {

enum class SaveControllerEvent : int {
    GameDataLoaded = 0,
    PrepareSaveData = 1,
    GameDataSaved = 2,
};
BRIMVALE_EVENT_ENUM(SaveControllerEvent, "Brimvale.Controllers.Project.SaveControllerEvent",
                    GameDataLoaded, PrepareSaveData, GameDataSaved)

}  // namespace Brimvale::Controllers::Project
