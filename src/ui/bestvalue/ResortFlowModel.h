#pragma once
// A small flow model of the resort, for what the top bar's earnings cannot show: how much
// more the resort earns with more arrivals, more demons or second tours on the lifts. Clients
// arrive at the sinners rate, held back by the demons that can escort them (their visit time is
// measured) and by the park entrance's stands; each pays the entrance and then makes
// `servicesPerTour` services at attractions picked evenly among the bought ones, and a second tour
// when the lifts carry it. The throughput is the largest arrival rate every stage can serve; income
// is throughput times what a client pays.
//
// The figures are copied from the registry's own queries (profit per service, service times,
// stands); an option is priced by changing the copy, never the game.

#include <limits>
#include <vector>

namespace Brimvale::UI {

struct ResortFlowModel {
    struct Attraction {
        double profit = 0;       // money per service
        double serviceTime = 0;  // seconds
        int stands = 0;
    };

    double arrivalsPerSecond = 0;
    // Clients the demons can escort per second: demons / measured visit time; infinite until a
    // visit time has been measured.
    double demonCapacity = std::numeric_limits<double>::infinity();
    double demons = 0;
    double visitSeconds = 0;  // 0: not measured

    double entranceProfit = 0;
    std::vector<double> entranceServiceTimes;  // one per bought stand

    std::vector<Attraction> attractions;  // the bought ones
    int servicesPerTour = 3;

    bool liftsBought = false;
    int liftStands = 0;
    double liftRideTime = 0;

    // Clients served per second from arrival to exit.
    double Throughput() const;
    // Money per second.
    double Income() const;
    // Re-derives demonCapacity from demons and visitSeconds.
    void SetDemons(double count);
};

}  // namespace Brimvale::UI
