#pragma once

#include <string>
#include <vector>

namespace Brimvale::Data {

// The element authored for a resort: arrays may be shorter than the list of resorts, the last
// element then stands for the rest. Empty when nothing is authored.
inline const std::string& PickPerResort(const std::vector<std::string>& perResort,
                                        int clampedIndex) {
    static const std::string empty;
    if (perResort.empty()) {
        return empty;
    }
    if (clampedIndex < 0) {
        return perResort.front();
    }
    const auto index = static_cast<size_t>(clampedIndex);
    return index < perResort.size() ? perResort[index] : perResort.back();
}

}  // namespace Brimvale::Data
