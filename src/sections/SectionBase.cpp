/*
 * Drives the life of a section's model: purchase, creation from a milestone template, replacement
 * when the milestone changes, and retirement. Subclasses supply the milestone and the stands
 * level; this code turns them into a scene object and a list of spots whose position is their
 * stand index. A swap first moves busy spots to the still-busy list and then builds the new model,
 * since creation overwrites the current object and spot list. Queue figures cover the working
 * spots of the current model, while processing updates also reach spots on retired models.
 */
#include "sections/SectionBase.h"

#include <algorithm>

#include "core/RestoredInRange.h"
#include "data/BaseUpgradeData.h"
#include "data/BonusData.h"
#include "data/DataLibrary.h"
#include "data/SectionData.h"
#include "economy/LevelController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/IProgressableObjective.h"

namespace Brimvale::Components {

using Controllers::Gameplay::LevelController;

void SectionBase::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "data", data_);
}

int SectionBase::RestoredLevel(const char* field, int32_t level, const Data::BaseUpgradeData* track,
                               int32_t cap) const {
    // Without a track only the cap limits the level. With a track of 8 levels and a cap of 5, the
    // highest accepted level is 5.
    const int32_t highest = std::min(track != nullptr ? track->MaxLevel() : INT32_MAX, cap);
    return RestoredInRange(fmt::format("{} of section {}", field, gameObject().name()), level, 1,
                           highest);
}

Data::SectionType SectionBase::Type() const {
    return data_ != nullptr ? data_->type : Data::SectionType::None;
}

int SectionBase::CurrentResortIndex() {
    const LevelController* levels = LevelController::Instance();
    return levels != nullptr ? levels->GetClampedIndexOfLevelData() : 0;
}

void SectionBase::Buy() {
    if (isBought_) {
        platform::log::Warning("Section '{}' is already bought", gameObject().name());
        return;
    }
    // The plot is hidden, not destroyed, and its pointer stays set, so a later
    // CreateNotBoughtObject() does not build a second one.
    if (notBoughtObject_ != nullptr) {
        notBoughtObject_->SetActive(false);
    }
    CreateLevelModel();
    // The section counts as bought even when no model could be created. With no current object,
    // the next successful check in ChangeLevelModelWhenAvailable() can still supply one.
    isBought_ = true;
}

void SectionBase::ResetSection() {
    // Only the flag changes here; the model, the plot and the spot lists are left as they are.
    // Without a record the section ends up not bought.
    isBought_ = data_ != nullptr && data_->isBoughtOnStart;
}

void SectionBase::CreateNotBoughtObject() {
    if (data_ == nullptr || notBoughtObject_ != nullptr) {
        return;
    }
    const std::string& name = data_->GetNotBoughtTemplate(CurrentResortIndex());
    if (!name.empty()) {
        notBoughtObject_ = InstantiateChild(name);
    }
}

void SectionBase::DisableCurrentLevelObjectsRenderers() {
    if (currentLevelObject_ == nullptr) {
        return;
    }
    for (platform::Renderer* renderer :
         currentLevelObject_->GetComponentsInChildren<platform::Renderer>(true)) {
        renderer->SetEnabled(false);
    }
}

platform::GameObject* SectionBase::InstantiateChild(const std::string& templateName) {
    platform::GameObject* instance = engine().Instantiate(templateName, &transform());
    if (instance != nullptr) {
        // Model swaps compare the shown model's name with the milestone's template.
        instance->SetName(templateName);
    }
    return instance;
}

bool SectionBase::CreateLevelModelFrom(const Data::BonusData* milestone, int level) {
    if (milestone == nullptr) {
        platform::log::Error("Level model data not found for section '{}' at level {}",
                             gameObject().name(), level);
        return false;
    }
    const int resort = CurrentResortIndex();
    // The template is chosen by resort as well as by milestone, so one milestone can look
    // different in each resort. The index starts at 0, hence the + 1 in the log text.
    const std::string& name = milestone->GetSceneTemplate(resort);
    if (name.empty()) {
        platform::log::Error("Section '{}' has no model for the milestone at level {} in resort {}",
                             gameObject().name(), milestone->level, resort + 1);
        return false;
    }
    platform::GameObject* instance = InstantiateChild(name);
    if (instance == nullptr) {
        return false;
    }
    // Members are replaced only after every check has passed, so a failed creation leaves the
    // previous object and spot list untouched.
    currentLevelObject_ = instance;
    // Inactive children are included so that stands above the current level are numbered too and
    // can be switched on later.
    progressableObjectives_ =
        instance->GetComponentsInChildren<Modules::Tessel::IProgressableObjective>(true);
    for (size_t i = 0; i < progressableObjectives_.size(); ++i) {
        progressableObjectives_[i]->SetStandIndex(static_cast<int>(i));
    }
    return true;
}

void SectionBase::MarkObjectivesInitialized() {
    for (Modules::Tessel::IProgressableObjective* objective : progressableObjectives_) {
        objective->SetIsInitialized(true);
    }
}

void SectionBase::CreateLevelModel() {
    // The spots are marked initialized only after their active state has been set, and neither
    // step runs when creation fails.
    if (CreateLevelModelFrom(CurrentMilestone(), MilestoneLevel())) {
        SetActiveStandsCount();
        MarkObjectivesInitialized();
    }
}

void SectionBase::SetCurrentLevelModelAsUnused() {
    RetireCurrentLevelModel();
}

void SectionBase::ChangeLevelModelWhenAvailable() {
    if (IsOtherLevelModelAvailable(CurrentMilestone())) {
        // Retiring has to come first: creating the new model replaces the spot list and object
        // pointer, and the busy spots of the old one would be lost from the still-busy list.
        SetCurrentLevelModelAsUnused();
        CreateLevelModel();
    }
}

bool SectionBase::IsOtherLevelModelAvailable(const Data::BonusData* milestone) const {
    if (!isBought_ || milestone == nullptr) {
        return false;
    }
    const std::string& name = milestone->GetSceneTemplate(CurrentResortIndex());
    // A missing template file stops the swap before the old model is retired, so the section keeps
    // showing what it has.
    if (name.empty() || !engine().content().Exists("templates/" + name + ".json")) {
        return false;
    }
    // The comparison relies on InstantiateChild() naming the object after its template. Two
    // milestones that share a template therefore cause no swap.
    return currentLevelObject_ == nullptr || currentLevelObject_->name() != name;
}

void SectionBase::RetireCurrentLevelModel() {
    for (Modules::Tessel::IProgressableObjective* objective : progressableObjectives_) {
        objective->SetIsMarkedUnused(true);
    }
    // Finished spots of earlier models are dropped before the busy ones of this model are
    // appended. The list thus stays ordered from the oldest model to the newest.
    std::erase_if(previousStillBusy_, [](const Modules::Tessel::IProgressableObjective* objective) {
        return !objective->IsBusy();
    });
    for (Modules::Tessel::IProgressableObjective* objective : progressableObjectives_) {
        if (objective->IsBusy()) {
            previousStillBusy_.push_back(objective);
        }
    }
    progressableObjectives_.clear();
    // The renderers must be switched off while currentLevelObject_ still points at the old model;
    // it is cleared just below.
    DisableCurrentLevelObjectsRenderers();
    if (currentLevelObject_ != nullptr) {
        retired_.push_back(currentLevelObject_);
        currentLevelObject_ = nullptr;
    }
}

void SectionBase::ActivateStands(int standsLevel) {
    for (size_t i = 0; i < progressableObjectives_.size(); ++i) {
        // With 4 spots and a stands level of 2, spots 0 and 1 are on and 2 and 3 are off. A level
        // above the spot count switches all of them on.
        progressableObjectives_[i]->ObjectiveObject().SetActive(static_cast<int>(i) < standsLevel);
    }
}

SectionBase::ObjectiveList SectionBase::OrderByClientsCount(int standsLevel) const {
    // A negative level is raised to 0 before the cast, since it would otherwise become a huge
    // unsigned number and select every spot.
    const size_t working =
        std::min(progressableObjectives_.size(), static_cast<size_t>(std::max(standsLevel, 0)));
    ObjectiveList ordered(progressableObjectives_.begin(),
                          progressableObjectives_.begin() + static_cast<std::ptrdiff_t>(working));
    // Sorting works on a copy, so stand order in the member list is kept. Ties stay in stand
    // order: client counts 3, 1, 1 give stands 1, 2, 0.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Modules::Tessel::IProgressableObjective* a,
                        const Modules::Tessel::IProgressableObjective* b) {
                         return a->ClientsCount() < b->ClientsCount();
                     });
    return ordered;
}

double SectionBase::AverageQueue(int standsLevel) const {
    const size_t working =
        std::min(progressableObjectives_.size(), static_cast<size_t>(std::max(standsLevel, 0)));
    // Without a working spot the average is 0, which also avoids dividing by zero. Client counts
    // 3, 1, 2 at stands level 2 give (3 + 1) / 2 = 2.
    if (working == 0) {
        return 0;
    }
    double sum = 0;
    for (size_t i = 0; i < working; ++i) {
        sum += progressableObjectives_[i]->ClientsCount();
    }
    return sum / static_cast<double>(working);
}

Modules::Tessel::IProgressableObjective* SectionBase::StillBusyAt(int standIndex,
                                                                  bool servingNow) const {
    for (Modules::Tessel::IProgressableObjective* objective : previousStillBusy_) {
        // Several retired models can have a spot with the same stand index; the list order makes
        // the one from the oldest model win.
        if (objective->StandIndex() == standIndex && (!servingNow || objective->IsProgressing())) {
            return objective;
        }
    }
    return nullptr;
}

void SectionBase::UpdateProcessingTimes() {
    for (Modules::Tessel::IProgressableObjective* objective : previousStillBusy_) {
        objective->UpdateProcessingTime();
    }
    for (Modules::Tessel::IProgressableObjective* objective : progressableObjectives_) {
        objective->UpdateProcessingTime();
    }
}

}  // namespace Brimvale::Components
