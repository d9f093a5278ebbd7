#pragma once
// A small resort for the routing tests, in a temporary content folder: a park entrance of two
// stands, three attractions (Bricks, Rakes, TomatoThrow) of two stands each, the lifts (not
// bought) with their waiting line, the wallet, the demons' cave, a box of the park for restored
// clients, and an exit spot whose use actions walk the client out and then take it off the map.
// Every stand sends its clients on with GoToNextTargetOrExit and writes each completed service to
// the tour log; clients pay through a ClientAgentPayAction.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/AgentsTestWorld.h"
#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "agents/routing/ClientAgentPayAction.h"
#include "data/DataLibrary.h"
#include "data/SectionType.h"
#include "platform/content/ContentLibrary.h"
#include "sections/SectionLifts.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace routingtest {

using Brimvale::Data::SectionType;
using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::ProgressableObjective;

// One completed service: who, where, and in which frame.
struct TourStop {
    ClientAgent* client;
    SectionType section;
    int frame;
};

// A stop-use action that writes the service just completed to the tour log.
class TourLogAction : public Modules::Tessel::BehaviourAction {
public:
    static inline std::vector<TourStop>* log = nullptr;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

// The exit's last use action, as the demon's back-to-cave action does it: frees the spot, takes
// the client off the map, and completes a second later.
class LeaveParkAction : public Modules::Tessel::BehaviourAction {
public:
    struct Departure {
        ClientAgent* client;
        int frame;
    };
    static inline std::vector<Departure>* log = nullptr;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    NonSectionUsableObjective* exit_ = nullptr;
};

class RoutingTest : public testing::Test {
protected:
    RoutingTest();
    ~RoutingTest() override;

    platform::Engine& engine() { return world_->engine(); }
    void Frame() { world_->Frame(); }
    int FrameCount() const { return static_cast<int>(world_->engine().time().frameCount); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1800);

    Brimvale::Controllers::Gameplay::SectionsController& LoadLevel();
    Brimvale::Controllers::Gameplay::SectionsController& Registry();
    Brimvale::Components::SectionBase& Section(SectionType type);
    Brimvale::Components::SectionLifts& Lifts();
    ProgressableObjective& Spot(SectionType type, int stand);
    NonSectionUsableObjective& Exit();
    Modules::Tessel::Actions::ClientAgentPayAction& PayAction() { return *pay_; }
    double Money() const;

    ClientAgent& AddClient(const glm::vec3& at);
    // A client standing in the spot's line already.
    ClientAgent& AddQueuedClient(ProgressableObjective& spot);
    // The sections each client was served at, in order.
    std::vector<SectionType> TourOf(const ClientAgent& client) const;
    bool HasLeft(const ClientAgent& client) const;

    testsupport::TempDir content_;
    std::unique_ptr<platform::ContentLibrary> dataContent_;
    std::unique_ptr<Brimvale::Data::DataLibrary> library_;
    std::unique_ptr<testsupport::TestEngine> world_;
    Modules::Tessel::Actions::ClientAgentPayAction* pay_ = nullptr;
    std::vector<TourStop> tour_;
    std::vector<LeaveParkAction::Departure> departures_;
    std::vector<std::string> log_;
};

}  // namespace routingtest
