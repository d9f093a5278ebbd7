#pragma once
// A small resort for the agent tests, in a temporary content folder: a walkable ground with its
// navigation mesh, one attraction ("Stands", five spots in a row along x, each line running back
// towards -z) with two models, a park entrance, the clients' balance record and the shipped test
// client. Clients are instantiated from the template and warped onto the mesh.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "data/DataLibrary.h"
#include "economy/ProgressionQueries.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace agentstest {

using Modules::Tessel::BehaviourAction;
using Modules::Tessel::ProgressableObjective;

// An action that logs its steps: "<name> start" at once, then after `frames` frames (or
// `seconds` of game time) "<name> end". Its routine reads nothing through `this` after a wait.
class RecordingAction : public BehaviourAction {
public:
    // Where actions built from content ("RecordingAction": "name", "frames") write.
    static inline std::vector<std::string>* contentLog = nullptr;

    void Configure(platform::FieldReader& fields) override;

    std::string name = "action";
    int frames = 1;
    float seconds = 0;
    std::vector<std::string>* log = nullptr;
    std::function<void(ClientAgent&)> work;  // done in the first step

    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

// Every service start and completion raised, with its client.
struct ServiceEvents {
    std::vector<ClientAgent*> started;
    std::vector<ClientAgent*> completed;
    int sectionPayloads = 0;
    void Listen();
    void Forget();
    void OnStarted(const std::any& payload);
    void OnCompleted(const std::any& payload);
    void OnClientCompleted(const std::any& payload);
};

class TestEpicUpgrades : public platform::Component,
                         public Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses {
public:
    float chaos = 0;
    float GetCurrentBonusValueByType(Brimvale::Data::EpicUpgradeType type) const override {
        return type == Brimvale::Data::EpicUpgradeType::Chaos ? chaos : 0.0f;
    }
    bool IsGuardBought() const override { return false; }
    bool TryGetManagerBonusValue(Brimvale::Data::SectionType, float&) const override {
        return false;
    }
};

class AgentsTest : public testing::Test {
protected:
    AgentsTest();
    ~AgentsTest() override;

    testsupport::TestEngine& world() { return *world_; }
    platform::Engine& engine() { return world_->engine(); }

    // Instantiates the level and announces it; the mesh is built in the first frame.
    Brimvale::Controllers::Gameplay::SectionsController& LoadLevel();
    Brimvale::Controllers::Gameplay::SectionsController& Registry();
    Brimvale::Components::SectionUniversal& Stands();
    Brimvale::Components::SectionParkEntrance& Entrance();
    ProgressableObjective& Spot(int stand);

    ClientAgent& AddClient(const glm::vec3& at);
    // A client already standing in the spot's line at its rank, arrived there at `arrival`.
    ClientAgent& AddQueuedClient(ProgressableObjective& spot, float arrival);
    RecordingAction& AddAction(const std::string& name, int frames = 1);

    // Steps frames until done() holds; false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900);
    int Frame() const { return static_cast<int>(world_->engine().time().frameCount); }

    testsupport::TempDir content_;
    std::unique_ptr<platform::ContentLibrary> dataContent_;
    std::unique_ptr<Brimvale::Data::DataLibrary> library_;
    std::unique_ptr<testsupport::TestEngine> world_;
    std::vector<std::string> log_;
    ServiceEvents events_;
};

}  // namespace agentstest
