/*
 * Registers itself for GameDataSaved when built and unregisters when destroyed, setting the saved
 * flag if the event arrives in between. Copying is disabled because the registration holds this
 * object's address. Create it before starting the save.
 */
#pragma once
// Notices, while it lives, whether a save really reached the disk.

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"

namespace Brimvale {

struct SaveWatcher {
    bool saved = false;
    SaveWatcher() {
        EventsController::RegisterListener(Controllers::Project::SaveControllerEvent::GameDataSaved,
                                           this, &SaveWatcher::OnSaved);
    }
    ~SaveWatcher() {
        EventsController::UnregisterListener(
            Controllers::Project::SaveControllerEvent::GameDataSaved, this, &SaveWatcher::OnSaved);
    }
    SaveWatcher(const SaveWatcher&) = delete;
    SaveWatcher& operator=(const SaveWatcher&) = delete;
    void OnSaved() { saved = true; }
};

}  // namespace Brimvale
