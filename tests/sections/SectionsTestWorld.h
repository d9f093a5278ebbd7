#pragma once
// A small resort for the section tests: its own balance records and model templates in a
// temporary content folder, the section components registered, and test stand-ins for the
// epic upgrade and booster bonuses.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveController.h"
#include "data/DataLibrary.h"
#include "economy/ProgressionQueries.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Renderer.h"
#include "sections/SectionBase.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace sectionstest {

using Brimvale::Components::SectionBase;
using Brimvale::Controllers::Gameplay::SectionsControllerEvent;
using Brimvale::Data::BoosterType;
using Brimvale::Data::EpicUpgradeType;
using Brimvale::Data::SectionType;

class TestRenderer : public platform::Renderer {};

class TestEpicUpgrades : public platform::Component,
                         public Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses {
public:
    std::map<EpicUpgradeType, float> bonuses;
    std::map<SectionType, float> managers;
    bool guardBought = false;

    float GetCurrentBonusValueByType(EpicUpgradeType type) const override {
        const auto found = bonuses.find(type);
        return found != bonuses.end() ? found->second : 0.0f;
    }
    bool IsGuardBought() const override { return guardBought; }
    bool TryGetManagerBonusValue(SectionType type, float& bonus) const override {
        const auto found = managers.find(type);
        if (found == managers.end()) {
            return false;
        }
        bonus = found->second;
        return true;
    }
};

class TestBoosters : public platform::Component,
                     public Brimvale::Controllers::Gameplay::IBoosterBonuses {
public:
    std::map<std::pair<SectionType, BoosterType>, float> bonuses;

    float GetBonusMultiplierBySection(SectionType section, BoosterType type) const override {
        const auto found = bonuses.find({section, type});
        return found != bonuses.end() ? found->second : 0.0f;
    }
};

// Every section event in the order raised, with its payload (null without one).
struct EventRecorder {
    std::vector<std::pair<SectionsControllerEvent, SectionBase*>> raised;

    void Listen();
    template <SectionsControllerEvent E>
    void On(const std::any& payload) {
        SectionBase* const* section = std::any_cast<SectionBase*>(&payload);
        raised.emplace_back(E, section != nullptr ? *section : nullptr);
    }
    // The events raised since the last call.
    std::vector<std::pair<SectionsControllerEvent, SectionBase*>> Take() {
        return std::exchange(raised, {});
    }
};

class SectionsTest : public testing::Test {
protected:
    SectionsTest();
    ~SectionsTest() override;

    platform::Engine& engine() { return world_->engine(); }
    testsupport::TestEngine& world() { return *world_; }

    // A save controller holding `document` (never started, so it never touches a store).
    Brimvale::Controllers::Project::SaveController& AddSave(
        Brimvale::Controllers::Project::FileDataObject document = {});
    // The resort chain with its bonus table; `currentIndex` is restored through the save.
    void AddResorts(int currentIndex);
    TestEpicUpgrades& AddEpicUpgrades();
    TestBoosters& AddBoosters();
    void AddGlobalSettings();

    void WriteTemplate(const std::string& name, const std::string& text);
    // Instantiates the level template and announces it as loaded, as the level scene does.
    Brimvale::Controllers::Gameplay::SectionsController& LoadLevel(
        const std::string& level = "TestLevel");
    // A new engine (the save document carried over), as after a restart of the game.
    void Restart();

    Brimvale::Components::SectionUniversal& Bricks();
    Brimvale::Components::SectionUniversal& Rakes();
    Brimvale::Components::SectionUniversal& Bare();
    Brimvale::Components::SectionParkEntrance& Entrance();
    Brimvale::Components::SectionLifts& Lifts();
    Brimvale::Controllers::Gameplay::SectionsController& Registry();

    static std::vector<bool> ActiveStands(const SectionBase& section);
    static bool AllRenderersEnabled(const platform::GameObject& object, bool enabled);

    testsupport::TempDir content_;
    std::unique_ptr<platform::ContentLibrary> dataContent_;
    std::unique_ptr<Brimvale::Data::DataLibrary> library_;
    std::unique_ptr<testsupport::TestEngine> world_;
    std::optional<Brimvale::Controllers::Project::FileDataObject> carried_;
    EventRecorder events_;
};

}  // namespace sectionstest
