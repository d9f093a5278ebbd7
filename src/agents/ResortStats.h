#pragma once
// What the resort's agents did since the run started, for the console's stats and the balance
// tools, and the register of agents that can make no progress. An engine facility: the code
// paths that launch boats, pay and release clients count here.
//
// A stuck agent is logged once (id and state) when first reported; it stays counted until it
// is cleared (it moved on, or it was released).
//
// Made on first use in an engine; it counts completed services from the bus itself and owns
// the StuckAgentWatch that looks over the crowd once a game second.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/time/Engine.h"

namespace Brimvale {

class StuckAgentWatch;

class ResortStats : public platform::EngineFacility {
public:
    explicit ResortStats(platform::Engine& engine);
    ~ResortStats() override;
    ResortStats(const ResortStats&) = delete;
    ResortStats& operator=(const ResortStats&) = delete;

    static ResortStats* Of(platform::Engine* engine);
    // The current engine's counters, or none outside a running engine.
    static ResortStats* Current();

    void OnBoatLaunched() { ++boatsLaunched_; }
    void OnClientArrived() { ++clientsArrived_; }
    void OnClientTurnedAway() { ++clientsTurnedAway_; }
    void OnServiceCompleted() { ++servicesCompleted_; }
    void OnMoneyPaid(double amount) { moneyPaid_ += amount; }
    void OnClientLeft() { ++clientsLeft_; }

    // id: the agent's object id; state: a short description of what it waits for.
    void ReportStuck(uint64_t id, const std::string& kind, const std::string& state);
    void ClearStuck(uint64_t id);
    int StuckCount() const { return static_cast<int>(stuck_.size()); }
    bool IsStuck(uint64_t id) const { return stuck_.contains(id); }

    int64_t BoatsLaunched() const { return boatsLaunched_; }
    int64_t ClientsArrived() const { return clientsArrived_; }
    int64_t ClientsTurnedAway() const { return clientsTurnedAway_; }
    int64_t ServicesCompleted() const { return servicesCompleted_; }
    double MoneyPaid() const { return moneyPaid_; }
    int64_t ClientsLeft() const { return clientsLeft_; }

private:
    void OnProgressCompleted() { OnServiceCompleted(); }

    int64_t boatsLaunched_ = 0;
    int64_t clientsArrived_ = 0;
    int64_t clientsTurnedAway_ = 0;
    int64_t servicesCompleted_ = 0;
    double moneyPaid_ = 0.0;
    int64_t clientsLeft_ = 0;
    std::unordered_map<uint64_t, std::string> stuck_;
    std::unique_ptr<StuckAgentWatch> watch_;
};

}  // namespace Brimvale
