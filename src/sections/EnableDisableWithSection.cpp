/*
 * Keeps its object's active state in step with whether one section is bought. Configure picks the
 * section and the direction, and Awake subscribes one handler to three events. The handler reads
 * the current state afresh each time, so repeated events do no harm. Subscriptions last until
 * OnDestroy, not until the object is disabled, because it must still hear the event that turns it
 * back on.
 */
#include "sections/EnableDisableWithSection.h"

#include <string>

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"

namespace Brimvale::Components {

using Controllers::Gameplay::SectionsController;
using Controllers::Gameplay::SectionsControllerEvent;

void EnableDisableWithSection::Configure(platform::FieldReader& fields) {
    // Without this field the section type keeps its initial value. The dereference below relies on
    // Fail not returning for an unknown name.
    if (fields.Has("sectionType")) {
        std::string name;
        fields.Field("sectionType", name);
        const auto type = Data::SectionTypeFromName(name);
        if (!type) {
            fields.Fail("sectionType", "'" + name + "' is not a section type");
        }
        sectionType_ = *type;
    }
    fields.Enum("enableType", enableType_,
                {{"EnableWhenBought", EnableType::EnableWhenBought},
                 {"EnableWhenNotBought", EnableType::EnableWhenNotBought}});
}

void EnableDisableWithSection::Awake() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &EnableDisableWithSection::OnSectionStateChanged);
    EventsController::RegisterListener(SectionsControllerEvent::SectionsLoaded, this,
                                       &EnableDisableWithSection::OnSectionStateChanged);
    EventsController::RegisterListener(SectionsControllerEvent::SectionBought, this,
                                       &EnableDisableWithSection::OnSectionStateChanged);
}

// Mirrors Awake pair by pair, with the same event, object and method; an event added there needs
// its line here.
void EnableDisableWithSection::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &EnableDisableWithSection::OnSectionStateChanged);
    EventsController::UnregisterListener(SectionsControllerEvent::SectionsLoaded, this,
                                         &EnableDisableWithSection::OnSectionStateChanged);
    EventsController::UnregisterListener(SectionsControllerEvent::SectionBought, this,
                                         &EnableDisableWithSection::OnSectionStateChanged);
}

void EnableDisableWithSection::OnSectionStateChanged() {
    const SectionsController* registry = SectionsController::Instance();
    const SectionBase* section =
        registry != nullptr ? registry->GetSectionByType(sectionType_) : nullptr;
    // With no controller or no matching section the active state stays as it was, until a later
    // event.
    if (section == nullptr) {
        return;
    }
    const bool bought = section->IsBought();
    // For an unbought section, EnableWhenBought gives false and EnableWhenNotBought gives true;
    // buying it flips both.
    gameObject().SetActive(enableType_ == EnableType::EnableWhenBought ? bought : !bought);
}

}  // namespace Brimvale::Components
