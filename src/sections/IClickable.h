#pragma once
// Marks a scene component the player can tap: picking walks up from the tapped collider to the
// first component carrying it (sections, the demon spawner, mystic lights, clickable spots).

namespace Brimvale::Components {

class IClickable {
public:
    virtual ~IClickable() = default;
};

}  // namespace Brimvale::Components
