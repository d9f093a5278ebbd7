#pragma once
// What a player reads off the resort over the last minute: how much money came in and how
// long a client keeps its demon (busy demons over clients arriving, by Little's law). Fed once
// per game second; forgets everything when the resort changes, because the flows do.

#include <cstdint>
#include <deque>
#include <optional>

namespace Brimvale::Bot {

class ParkFlowObserver {
public:
    struct Reading {
        double time = 0;
        double totalEarned = 0;
        int64_t clientsArrived = 0;
        int busyDemons = 0;
    };

    static constexpr double windowSeconds = 60;

    void Add(const Reading& reading);
    void Clear() { readings_.clear(); }

    // Money per second over the window; 0 until two readings exist.
    double EarningsPerSecond() const;
    // Seconds a client keeps its demon; none until enough clients have arrived to tell.
    std::optional<double> VisitSeconds() const;

private:
    std::deque<Reading> readings_;
};

}  // namespace Brimvale::Bot
