#pragma once
// Rewards made visible: money and diamond sprites that fly from a spawn point to the top bar's
// counters and credit the wallet one share at a time as each arrives. A share still in the air
// when the player leaves the screen (the resort changes, the game pauses, quits or saves, the
// view goes away) is credited at once and its sprite taken back, so nothing is lost and
// nothing is paid twice. A reward with no sprite to fly (none asked for, or less than a whole
// diamond) is paid at once rather than dropped. Where the interface is not drawn (a headless run)
// nothing flies and the reward is paid at once.
//
// Content ("FlyingCurrencyView"): per currency ("money..." and "diamond..."): "...Template" (the
// sprite's template name), "...Node" (where the sprites fly), "...SpawnPoint", "...Curve",
// "...Destination" (RectTransforms under the node, centre-anchored like the sprites),
// optionally "...StartParticles" and "...DestroyParticles"; shared: "spawnFrequency" (0.1 s),
// "duration" (1 s), "randomRangeRadius" (canvas units).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/ServiceSingleton.h"
#include "economy/FlyingCurrency.h"
#include "platform/tween/Tween.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace platform::ui {
class RectTransform;
}

namespace Brimvale::UI {

class FlyingCurrencyView final : public ServiceSingleton<FlyingCurrencyView>,
                                 public Controllers::Gameplay::IFlyingCurrency {
public:
    enum class Currency : uint8_t { Money, Diamonds };

    void Configure(platform::FieldReader& fields) override;

    void AddMoneyWithTween(double moneyCount, int spriteCount) override;
    void AddDiamondWithTween(double diamondCount, int spriteCount) override;
    void CreditInFlight() override;

    int SpritesInFlight() const { return static_cast<int>(shares_.size()); }
    double InFlight(Currency currency) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { CreditInFlight(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { CreditInFlight(); }

private:
    struct Flight {
        std::string spriteTemplate;
        platform::Transform* node = nullptr;
        platform::ui::RectTransform* spawnPoint = nullptr;
        platform::ui::RectTransform* curve = nullptr;
        platform::ui::RectTransform* destination = nullptr;
        platform::ParticleSystem* startParticles = nullptr;
        platform::ParticleSystem* destroyParticles = nullptr;
    };
    struct Share {
        uint32_t id = 0;
        Currency currency = Currency::Money;
        double amount = 0;
        platform::GameObject* sprite = nullptr;
        std::vector<platform::Tween> tweens;
    };

    static void ReadFlight(platform::FieldReader& fields, const std::string& prefix,
                           Flight& flight);
    const Flight& FlightOf(Currency currency) const {
        return currency == Currency::Money ? money_ : diamonds_;
    }
    void Fly(Currency currency, double share, int count);
    void Launch(Currency currency, double share, int index);
    void Arrive(uint32_t id);
    static void Credit(Currency currency, double amount);
    void Release(platform::GameObject& sprite);

    float spawnFrequency_ = 0.1f;
    float duration_ = 1.0f;
    float randomRangeRadius_ = 60.0f;
    Flight money_;
    Flight diamonds_;
    std::vector<Share> shares_;
    uint32_t nextId_ = 1;
};

}  // namespace Brimvale::UI
