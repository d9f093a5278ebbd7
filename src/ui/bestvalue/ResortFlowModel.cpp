/*
 * Works out how many clients pass through the resort each second and what they pay. Throughput
 * takes the tightest stage, Income calls it and adds up entrance and attraction money. The demons'
 * capacity is stored, not computed on demand, so SetDemons has to run after visitSeconds is set.
 */
#include "ui/bestvalue/ResortFlowModel.h"

#include <algorithm>

namespace Brimvale::UI {
namespace {

double StageCapacity(int stands, double serviceTime) {
    return serviceTime > 0 ? static_cast<double>(stands) / serviceTime : 0.0;
}

}  // namespace

void ResortFlowModel::SetDemons(double count) {
    demons = count;
    demonCapacity =
        visitSeconds > 0 ? count / visitSeconds : std::numeric_limits<double>::infinity();
}

double ResortFlowModel::Throughput() const {
    double entrance = 0;
    for (double time : entranceServiceTimes) {
        entrance += StageCapacity(1, time);
    }
    double rate = std::min({arrivalsPerSecond, demonCapacity, entrance});
    // With no attractions the first stages alone set the rate, and clients pay just the entrance.
    if (attractions.empty() || rate <= 0) {
        return std::max(rate, 0.0);
    }
    // Evenly spread services: the slowest attraction decides how many tours the park holds.
    double slowest = std::numeric_limits<double>::infinity();
    for (const Attraction& attraction : attractions) {
        slowest = std::min(slowest, StageCapacity(attraction.stands, attraction.serviceTime));
    }
    // Four attractions, the slowest serving 0.6 per second, and 3 services a tour hold 4 * 0.6 / 3
    // = 0.8 tours per second.
    const double services = static_cast<double>(std::max(servicesPerTour, 1));
    const double tours = static_cast<double>(attractions.size()) * slowest / services;
    // If the park holds 10 tours, lifts carrying 6 let 5 clients tour twice; lifts carrying 3
    // leave room for 10 - 3 = 7 clients.
    const double lifts = liftsBought ? StageCapacity(liftStands, liftRideTime) : 0.0;
    // First tours plus the second tours the lifts carry (at most one per client) must fit.
    const double fitting = liftsBought ? (tours / 2 <= lifts ? tours / 2 : tours - lifts) : tours;
    return std::max(0.0, std::min(rate, fitting));
}

double ResortFlowModel::Income() const {
    const double clients = Throughput();
    if (clients <= 0) {
        return 0;
    }
    double attractionIncome = 0;
    if (!attractions.empty()) {
        double sum = 0;
        for (const Attraction& attraction : attractions) {
            sum += attraction.profit;
        }
        const double meanProfit = sum / static_cast<double>(attractions.size());
        const double lifts = liftsBought ? StageCapacity(liftStands, liftRideTime) : 0.0;
        const double tours = clients + std::min(clients, lifts);
        attractionIncome = tours * static_cast<double>(servicesPerTour) * meanProfit;
    }
    return clients * entranceProfit + attractionIncome;
}

}  // namespace Brimvale::UI
