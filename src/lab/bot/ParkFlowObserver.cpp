/*
 * Keeps a sliding window of readings and derives both rates from its first and last entries, so
 * readings must be added in time order and their totals must be running sums.
 */
#include "lab/bot/ParkFlowObserver.h"

namespace Brimvale::Bot {
namespace {

// Fewer arrivals than this in the window say too little about the visit time.
constexpr int64_t kArrivalsToJudge = 5;

}  // namespace

void ParkFlowObserver::Add(const Reading& reading) {
    readings_.push_back(reading);
    // Two readings always stay, even across a long gap. Times 0, 30 and 61 drop the first; 0 and
    // 100 keep both.
    while (readings_.size() > 2 && reading.time - readings_.front().time > windowSeconds) {
        readings_.pop_front();
    }
}

double ParkFlowObserver::EarningsPerSecond() const {
    if (readings_.size() < 2) {
        return 0;
    }
    const double span = readings_.back().time - readings_.front().time;
    return span > 0 ? (readings_.back().totalEarned - readings_.front().totalEarned) / span : 0;
}

std::optional<double> ParkFlowObserver::VisitSeconds() const {
    if (readings_.size() < 2) {
        return std::nullopt;
    }
    const int64_t arrivals = readings_.back().clientsArrived - readings_.front().clientsArrived;
    const double span = readings_.back().time - readings_.front().time;
    if (arrivals < kArrivalsToJudge || span <= 0) {
        return std::nullopt;
    }
    double busy = 0;
    for (const Reading& reading : readings_) {
        busy += reading.busyDemons;
    }
    busy /= static_cast<double>(readings_.size());
    const double arrivalRate = static_cast<double>(arrivals) / span;
    // An average of 3 busy demons with 30 arrivals in 60 seconds gives 3 / 0.5 = 6 seconds.
    return busy / arrivalRate;
}

}  // namespace Brimvale::Bot
