/*
 * Turns a haptic pattern into its text name and back, both ways through one constant table, so the
 * two directions cannot disagree.
 */
#include "platform/services/Haptics.h"

#include "platform/content/NameTable.h"

namespace platform {
namespace {

// A new pattern needs a row here and a larger count than 9 in the type.
constexpr NameTable<HapticPattern, 9> kNames{{{
    {HapticPattern::Selection, "Selection"},
    {HapticPattern::Success, "Success"},
    {HapticPattern::Warning, "Warning"},
    {HapticPattern::Failure, "Failure"},
    {HapticPattern::LightImpact, "LightImpact"},
    {HapticPattern::MediumImpact, "MediumImpact"},
    {HapticPattern::HeavyImpact, "HeavyImpact"},
    {HapticPattern::RigidImpact, "RigidImpact"},
    {HapticPattern::SoftImpact, "SoftImpact"},
}}};

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
    return kNames.NameOf(pattern);
}

std::optional<HapticPattern> HapticPatternFromName(std::string_view name) {
    return kNames.FromName(name);
}

}  // namespace platform
