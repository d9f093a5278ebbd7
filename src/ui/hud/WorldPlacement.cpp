/*
 * Holds three independent components for interface objects in the world: one turns with the
 * camera, one holds a local height and one shows its target depending on a bought section. The
 * first two act in LateUpdate, so they have the last word over movement done in that frame's
 * Update; the third polls once a second.
 */
#include "ui/hud/WorldPlacement.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/LevelController.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "ui/camera/CameraController.h"

namespace Brimvale::UI {

void UIBillboard::Configure(platform::FieldReader& fields) {
    fields.Field("revert", revert_);
}

void UIBillboard::LateUpdate() {
    const auto* rig = Controllers::CameraController::Instance();
    const platform::Camera* camera = rig != nullptr ? rig->CameraMain() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The camera's orientation is copied instead of aiming at its position, so billboards stay
    // parallel to each other wherever they stand.
    const glm::quat view = camera->transform().rotation();
    const glm::vec3 forward = view * glm::vec3(0, 0, 1);
    const glm::vec3 up = view * glm::vec3(0, 1, 0);
    transform().SetRotation(glm::quatLookAtLH(revert_ ? -forward : forward, up));
}

void UILocalPositionY::Configure(platform::FieldReader& fields) {
    fields.Field("localPositionY", localPositionY_);
}

void UILocalPositionY::LateUpdate() {
    glm::vec3 local = transform().localPosition();
    // Exact comparison is enough, since the very same float was written last time; a difference
    // means something else has moved the object.
    if (local.y != localPositionY_) {
        local.y = localPositionY_;
        transform().SetLocalPosition(local);
    }
}

void UIHideBeforeSpecificSectionBought::Configure(platform::FieldReader& fields) {
    std::string name;
    fields.Field("sectionType", name);
    if (const auto type = Data::SectionTypeFromName(name)) {
        sectionType_ = *type;
    } else {
        fields.Fail("sectionType", "'" + name + "' is not a section type");
    }
    fields.Reference("target", target_);
}

bool UIHideBeforeSpecificSectionBought::ShouldShow() const {
    const auto* sections = Controllers::Gameplay::SectionsController::Instance();
    const auto* levels = Controllers::Gameplay::LevelController::Instance();
    if (sections == nullptr || levels == nullptr) {
        // Hidden until both controllers exist; the next check asks again.
        return false;
    }
    // Only the level at index 0 depends on the section; at index 1 or above the target shows
    // whether or not the section is bought.
    if (levels->CurrentLevelDataIndex() != 0) {
        return true;
    }
    const Components::SectionBase* section = sections->GetSectionByType(sectionType_);
    return section != nullptr && section->IsBought();
}

// The first pass comes before any wait, so the target is right from the start. The loop does not
// end once the section is bought, so a later change of level or section is followed within about a
// second.
platform::Routine UIHideBeforeSpecificSectionBought::Check() {
    while (true) {
        const bool shown = ShouldShow();
        if (target_ != nullptr && target_->activeSelf() != shown) {
            target_->SetActive(shown);
        }
        co_await platform::WaitForSeconds(1.0);
    }
}

}  // namespace Brimvale::UI
