#pragma once

#include <cstddef>
#include <vector>

namespace Brimvale::Data {

// Price of the step from `level` to `level + 1` in a list of step prices: element level - 1,
// the last price beyond the list, the first below level 1, and 0 when nothing is authored.
inline double PriceAtLevel(const std::vector<double>& prices, int level) {
    if (prices.empty()) {
        return 0;
    }
    if (level < 1) {
        return prices.front();
    }
    const auto index = static_cast<size_t>(level) - 1;
    return index < prices.size() ? prices[index] : prices.back();
}

// Price of a geometric track: the base multiplied once per level above 1. A loop, not a power,
// so that every price matches the balance sheets bit for bit.
inline double GeometricPriceAtLevel(double basePrice, double multiplier, int level) {
    double price = basePrice;
    for (int i = 1; i < level; ++i) {
        price *= multiplier;
    }
    return price;
}

}  // namespace Brimvale::Data
