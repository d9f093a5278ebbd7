#pragma once
// The player's three switches as the services below the settings need them; the settings
// controller answers, found with ServiceLocator. Without one every switch counts as on, as for
// a new player.

namespace Brimvale::Services {

class IPlayerSwitches {
public:
    virtual ~IPlayerSwitches() = default;
    virtual bool SoundsEnabled() const = 0;
    virtual bool NotificationsEnabled() const = 0;
    virtual bool VibrationsEnabled() const = 0;
};

}  // namespace Brimvale::Services
