#pragma once
// Which moment of the game plays which sound: a purchase its fanfare, an upgrade a chime that
// rises towards the next profit milestone and rings fuller on reaching it, a tapped section its
// opening whoosh, coins their landing as the counter punches, the move to the next resort its
// fanfare, and now and then a boat's horn far across the lava. Views play only their buttons'
// clicks; every other sound comes from here.

#include <any>
#include <string_view>

#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace Brimvale::UI {

class SoundCues : public platform::Component {
public:
    static constexpr float hornMinimumSeconds = 40.0f;
    static constexpr float hornMaximumSeconds = 80.0f;
    // Coins landing in a burst play once in this many seconds.
    static constexpr double coinsInterval = 0.12;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSectionBought();
    void OnProfitUpgraded(const std::any& section);
    void OnLevelUpgraded();
    void OnSelectedSectionChanged();
    void OnCounterChanged(bool punch);
    void OnNextResort();
    void OnLevelReady();
    void Play(std::string_view name, float volume, float pitch = 1.0f) const;

    double lastCoins_ = -1.0;
    double hornIn_ = 0.0;
    bool levelReady_ = false;
    platform::Random random_{0x40A7};
};

}  // namespace Brimvale::UI
