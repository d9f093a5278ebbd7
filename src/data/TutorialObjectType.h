#pragma once
// The kinds of scene marker the tutorial and the quests point the camera and the hand at.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale::Controllers {

enum class ObjectType : int32_t {
    None = 0,
    BoatsLocator = 1,
    ParkEntranceDoorCollider = 2,
    ParkEntranceUpgradeLocator = 3,
    EntranceWorldHandTarget = 4,
    MysticLightsUpgradeTarget = 5,
    BricksUpgradeLocator = 6,
    DemonSpawnerUpgradeLocator = 7,
    MysticLightsLocator = 8,
    OfficeLocator = 9,
    RakesSectionLocator = 10,
    LiftsCameraTarget = 11,
    SlalomCameraTarget = 12,
    ObservationTowerTarget = 13,
    JacuzziLevel2Target = 14,
};

std::string_view ObjectTypeName(ObjectType type);
std::optional<ObjectType> ObjectTypeFromName(std::string_view name);

}  // namespace Brimvale::Controllers
