#pragma once
// What the game service reports about the resort, answered from the sections registry by the
// layer above (found with ServiceLocator). Section types are named as the data files name them.

#include <cstdint>
#include <string_view>

namespace Brimvale::Services {

class IGameServiceProgress {
public:
    virtual ~IGameServiceProgress() = default;
    // Whether the registry's section of that type ("Bricks") exists and is bought.
    virtual bool IsSectionBought(std::string_view sectionType) const = 0;
    // The profit levels of the universal sections and the park entrance plus the processing
    // level of the lifts, over the registry's sections.
    virtual int64_t LeaderboardScore() const = 0;
};

}  // namespace Brimvale::Services
