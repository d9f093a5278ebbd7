#pragma once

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

}  // namespace Brimvale::Data
