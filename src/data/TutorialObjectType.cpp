/*
 * Converts the tutorial's scene marker types to and from their names. Both directions hand the
 * same table to the shared enum helpers, so a name and its value cannot drift apart between
 * reading and writing.
 */
#include "data/TutorialObjectType.h"

#include <utility>

#include "data/EnumNames.h"

namespace Brimvale::Controllers {
namespace {

// A new ObjectType member needs a row here, since this table is all that the lookups are given.
// None has a row of its own like the others.
constexpr std::pair<ObjectType, std::string_view> kNames[] = {
    {ObjectType::None, "None"},
    {ObjectType::BoatsLocator, "BoatsLocator"},
    {ObjectType::ParkEntranceDoorCollider, "ParkEntranceDoorCollider"},
    {ObjectType::ParkEntranceUpgradeLocator, "ParkEntranceUpgradeLocator"},
    {ObjectType::EntranceWorldHandTarget, "EntranceWorldHandTarget"},
    {ObjectType::MysticLightsUpgradeTarget, "MysticLightsUpgradeTarget"},
    {ObjectType::BricksUpgradeLocator, "BricksUpgradeLocator"},
    {ObjectType::DemonSpawnerUpgradeLocator, "DemonSpawnerUpgradeLocator"},
    {ObjectType::MysticLightsLocator, "MysticLightsLocator"},
    {ObjectType::OfficeLocator, "OfficeLocator"},
    {ObjectType::RakesSectionLocator, "RakesSectionLocator"},
    {ObjectType::LiftsCameraTarget, "LiftsCameraTarget"},
    {ObjectType::SlalomCameraTarget, "SlalomCameraTarget"},
    {ObjectType::ObservationTowerTarget, "ObservationTowerTarget"},
    {ObjectType::JacuzziLevel2Target, "JacuzziLevel2Target"},
};

}  // namespace

std::string_view ObjectTypeName(ObjectType type) {
    return Data::NameOf(kNames, type);
}

// The optional result keeps the valid member None apart from having no value.
std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
    return Data::ValueOf(kNames, name);
}

}  // namespace Brimvale::Controllers
