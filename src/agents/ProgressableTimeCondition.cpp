/*
 * Looks up the processing time of the section behind a configured spot at every evaluation and
 * compares it with a configured threshold, so a change of section or bonus counts at once.
 */
#include "agents/ProgressableTimeCondition.h"

#include "agents/ProgressableObjective.h"
#include "platform/scene/FieldReader.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"

void ProgressableTimeCondition::Configure(platform::FieldReader& fields) {
    fields.Reference("progressableObjective", progressableObjective_);
    fields.Field("minimumTime", minimumTime_);
}

bool ProgressableTimeCondition::IsTrue() const {
    if (progressableObjective_ == nullptr) {
        return false;
    }
    // Null for a section without this role; the query below is then called with null.
    const auto* section = dynamic_cast<const Brimvale::Components::IUniteProgressableSection*>(
        progressableObjective_->ParentSection());
    return Brimvale::Controllers::Gameplay::SectionsController::
               GetProcessingTimeWithFastProgressBonus(section) > minimumTime_;
}
