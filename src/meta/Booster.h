#pragma once
// The run-time state of one booster: its record and the level the player owns.

#include <cstdint>

namespace Brimvale::Data {
class BoosterData;
}

namespace Brimvale::Controllers::Gameplay {

class Booster {
public:
    explicit Booster(const Brimvale::Data::BoosterData& data) : data_(&data) {}

    const Brimvale::Data::BoosterData& Data() const { return *data_; }
    int32_t Level() const { return level_; }
    void SetLevel(int32_t value) { level_ = value; }

private:
    const Brimvale::Data::BoosterData* data_;
    int32_t level_ = 0;
};

}  // namespace Brimvale::Controllers::Gameplay
