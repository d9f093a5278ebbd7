#pragma once
// Small helpers for interface pieces that live in the resort:
// - UIBillboard: turns its object to look along the main camera (backwards with "revert"), the
//   camera's up as up, after every frame's movement.
// - UILocalPositionY: keeps the object's local height at "localPositionY" (3).
// - UIHideBeforeSpecificSectionBought: once a second, shows its "target" in any resort after the
//   first, and in the first only once the section of "sectionType" is bought (a plot's price
//   appears with the attraction it belongs beside). The component sits above its target.

#include "data/SectionType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Brimvale::UI {

class UIBillboard final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void LateUpdate() override;

private:
    bool revert_ = false;
};

class UILocalPositionY final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void LateUpdate() override;

private:
    float localPositionY_ = 3.0f;
};

class UIHideBeforeSpecificSectionBought final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    // Whether the target should show now (false while the registry or the levels are missing).
    bool ShouldShow() const;

protected:
    void OnEnable() override { StartRoutine(Check()); }

private:
    platform::Routine Check();

    Data::SectionType sectionType_ = Data::SectionType::None;
    platform::GameObject* target_ = nullptr;
};

}  // namespace Brimvale::UI
