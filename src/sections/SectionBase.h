#pragma once
// A plot of the resort that can be bought and then shows the model of its current milestone.
// Models are instantiated from templates for the current resort; a replaced model stays in the
// scene with its renderers off until the scene unloads, so that work on it can finish.

#include <cstdint>
#include <string>
#include <vector>

#include "data/SectionType.h"
#include "platform/scene/Component.h"
#include "sections/IClickable.h"
#include "sections/ISection.h"

namespace Modules::Tessel {
class IProgressableObjective;
}

namespace Brimvale::Data {
class BaseUpgradeData;
class BonusData;
}  // namespace Brimvale::Data

namespace Brimvale::Components {

class SectionBase : public platform::Component, public virtual ISection, public IClickable {
public:
    // "data": the name of a SectionData record.
    void Configure(platform::FieldReader& fields) override;
    // For sections built in code.
    void SetData(const Data::SectionData* data) { data_ = data; }

    bool IsBought() const override { return isBought_; }
    void SetIsBought(bool value) override { isBought_ = value; }
    const Data::SectionData* Data() const override { return data_; }
    platform::GameObject& SectionObject() const override { return gameObject(); }
    // The type of its record; None without one.
    Data::SectionType Type() const;

    // Hides the not-bought object, creates the model and marks the section owned. Refused
    // (with a warning) for a section that is already owned: it would get a second model.
    void Buy() override;
    virtual void ResetSection();
    // Builds the model of the current milestone, switches on its stands and registers its spots.
    virtual void CreateLevelModel();
    // Keeps the current model (invisible) for the services still running on it.
    virtual void SetCurrentLevelModelAsUnused();
    // Swaps the model when the current milestone shows another one.
    void ChangeLevelModelWhenAvailable();
    // Switches on the spots below the stands level and off the others.
    virtual void SetActiveStandsCount() = 0;

    // Instantiates the plot shown before the purchase, when the record has one for this resort.
    void CreateNotBoughtObject();
    // Switches off every renderer of the current model, inactive children included.
    void DisableCurrentLevelObjectsRenderers();

    platform::GameObject* CurrentLevelObject() const { return currentLevelObject_; }
    platform::GameObject* NotBoughtObject() const { return notBoughtObject_; }
    // Models replaced at milestones, oldest first.
    const std::vector<platform::GameObject*>& RetiredLevelObjects() const { return retired_; }

    // The per-resort template index: the level controller's clamped resort index, 0 without one.
    static int CurrentResortIndex();

    // A saved level of one of its tracks, brought into 1 .. the track's highest level (at most
    // `cap`) with a warning when it lies outside.
    int RestoredLevel(const char* field, int32_t level, const Data::BaseUpgradeData* track,
                      int32_t cap = INT32_MAX) const;

protected:
    // The milestone whose model the section shows now, and the level that chose it.
    virtual const Data::BonusData* CurrentMilestone() const = 0;
    virtual int MilestoneLevel() const = 0;

    using ObjectiveList = std::vector<Modules::Tessel::IProgressableObjective*>;

    // Creates the model of the milestone for this resort and takes over its service spots,
    // numbered by stand index in hierarchy order; false (with the reason in the log) when there
    // is nothing to create. The caller activates the stands, then marks the spots initialized.
    bool CreateLevelModelFrom(const Data::BonusData* milestone, int level);
    void MarkObjectivesInitialized();
    // True when the milestone's model for this resort exists and is not the one shown. Nothing
    // is swapped before the purchase: buying creates the model of the level reached by then.
    bool IsOtherLevelModelAvailable(const Data::BonusData* milestone) const;
    // Marks the current spots unused, keeps the busy ones (of this and earlier models) in the
    // still-busy list, and hides the model; it stays in the scene so they can finish.
    void RetireCurrentLevelModel();
    void ActivateStands(int standsLevel);
    // The spot i of the current model is active exactly when i < standsLevel.
    ObjectiveList OrderByClientsCount(int standsLevel) const;
    double AverageQueue(int standsLevel) const;
    // The first still-busy spot at that stand: serving now, or (without servingNow) busy at all.
    Modules::Tessel::IProgressableObjective* StillBusyAt(int standIndex, bool servingNow) const;
    // A processing upgrade reaches the services in progress: still-busy spots first.
    void UpdateProcessingTimes();

    ObjectiveList progressableObjectives_;
    ObjectiveList previousStillBusy_;

private:
    platform::GameObject* InstantiateChild(const std::string& templateName);

    const Data::SectionData* data_ = nullptr;
    bool isBought_ = false;
    platform::GameObject* currentLevelObject_ = nullptr;
    platform::GameObject* notBoughtObject_ = nullptr;
    std::vector<platform::GameObject*> retired_;
};

}  // namespace Brimvale::Components
