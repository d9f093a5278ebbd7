#pragma once
// The run-time state of one epic upgrade: its record and the level the player owns.

#include <cstdint>

namespace Brimvale::Data {
class EpicUpgradeData;
}

namespace Brimvale::Controllers::Gameplay {

class EpicUpgrade {
public:
    explicit EpicUpgrade(const Brimvale::Data::EpicUpgradeData& data) : data_(&data) {}

    const Brimvale::Data::EpicUpgradeData& Data() const { return *data_; }
    int32_t Level() const { return level_; }
    void SetLevel(int32_t value) { level_ = value; }

private:
    const Brimvale::Data::EpicUpgradeData* data_;
    int32_t level_ = 0;
};

}  // namespace Brimvale::Controllers::Gameplay
