#pragma once
// Fills a RunRecord while the bot plays: samples the wallet, the registry, the clients and the
// demons every ten game seconds, counts completed services from the bus, and keeps the
// stretches in which nothing was affordable.

#include <optional>

#include "lab/bot/PlayerChores.h"
#include "lab/bot/RunRecord.h"

namespace Brimvale::UI {
struct PurchaseOption;
}

namespace Brimvale::Bot {

using UI::PurchaseOption;

class RunRecorder {
public:
    RunRecorder(std::string strategy, double requestedSeconds, double startGameTime);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Every frame; samples when ten seconds have passed since the last sample. `chores` is what
    // the player's chores have brought in so far.
    void OnFrame(double time, const PlayerChores::Tally& chores);
    // At each decision: whether any purchase was affordable and whether every attraction of
    // the resort is owned.
    void OnDecision(double time, bool anythingAffordable, bool everyAttractionOwned);
    void OnPurchase(double time, const PurchaseOption& option, int resort);
    void OnResortChange(double time, int from, int to, const PlayerChores::Tally& chores);
    // Takes the last sample, closes an open wait, adds up the income and what the player's
    // chores brought in, and hands the record over.
    RunRecord Finish(double time, const PlayerChores::Tally& chores);

private:
    void TakeSample(double time, const PlayerChores::Tally& chores);
    RunRecord::Income IncomeSoFar(const PlayerChores::Tally& chores) const;
    void CloseWait(double time);
    void OnServiceCompleted();

    RunRecord record_;
    double nextSample_ = 0;
    int64_t servicesCompleted_ = 0;
    std::optional<double> waitStart_;
    bool leftFirstResort_ = false;
    double earnedAtStart_ = 0;
    double clientsPaidAtStart_ = 0;
};

}  // namespace Brimvale::Bot
