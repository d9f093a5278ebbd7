#pragma once
// A plot of the resort that can be bought and then shows the model of its current milestone.
// Models are instantiated from templates for the current resort; a replaced model stays in the
// scene with its renderers off until the scene unloads, so that work on it can finish.

#include <string>
#include <vector>

#include "data/SectionType.h"
#include "platform/scene/Component.h"
#include "sections/ISection.h"

namespace Brimvale::Data {
class BonusData;
}

namespace Brimvale::Components {

class SectionStandSpot;

class SectionBase : public platform::Component, public virtual ISection {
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
    virtual void CreateLevelModel() = 0;
    virtual void SetCurrentLevelModelAsUnused() = 0;

    // Instantiates the plot shown before the purchase, when the record has one for this resort.
    void CreateNotBoughtObject();
    // Switches off every renderer of the current model, inactive children included.
    void DisableCurrentLevelObjectsRenderers();

    platform::GameObject* CurrentLevelObject() const { return currentLevelObject_; }
    platform::GameObject* NotBoughtObject() const { return notBoughtObject_; }
    // Models replaced at milestones, oldest first.
    const std::vector<platform::GameObject*>& RetiredLevelObjects() const { return retired_; }
    // The stand spots of the current model; spot i serves stand i.
    const std::vector<SectionStandSpot*>& StandSpots() const { return standSpots_; }

    // The per-resort template index: the level controller's clamped resort index, 0 without one.
    static int CurrentResortIndex();

protected:
    // Creates the model of the milestone for this resort and takes over its stand spots; false
    // (with the reason in the log) when there is nothing to create.
    bool CreateLevelModelFrom(const Data::BonusData* milestone, int level);
    // True when the milestone's model for this resort exists and is not the one shown. Nothing
    // is swapped before the purchase: buying creates the model of the level reached by then.
    bool IsOtherLevelModelAvailable(const Data::BonusData* milestone) const;
    void RetireCurrentLevelModel();
    void ActivateStands(int standsLevel);

private:
    platform::GameObject* InstantiateChild(const std::string& templateName);

    const Data::SectionData* data_ = nullptr;
    bool isBought_ = false;
    platform::GameObject* currentLevelObject_ = nullptr;
    platform::GameObject* notBoughtObject_ = nullptr;
    std::vector<platform::GameObject*> retired_;
    std::vector<SectionStandSpot*> standSpots_;
};

}  // namespace Brimvale::Components
