/*
 * Pays money and diamond rewards by way of sprites: a reward is cut into equal shares, each share
 * rides one pooled sprite along a curve, and the wallet gets it when that sprite lands. Fly first
 * checks that the interface is drawn, Launch dresses one sprite and starts its tweens, and Arrive
 * pays the share and fades the sprite out. shares_ is the ledger of what is still owed. Both
 * Arrive and CreditInFlight take an entry out of it before they credit the amount, so a share
 * settled by one is gone for the other.
 */
#include "ui/hud/FlyingCurrencyView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "economy/GameController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/views/PoolController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::GameController;
using Controllers::Project::PoolController;
using platform::ui::RectTransform;

constexpr float kGrowSeconds = 0.6f;
// Growth ends at the latest 0.3 + 0.6 = 0.9 s after launch, so the first sprites may still be
// growing when they set off at 0.45 s.
constexpr float kGrowDelayMax = 0.3f;
constexpr float kShakeSeconds = 2.0f;
constexpr glm::vec3 kShakeRotation{0.0f, 0.0f, 45.0f};
constexpr float kMoveDelay = 0.45f;
constexpr float kFadeSeconds = 0.1f;

// A point left out of the content reads as (0, 0); the sprites still fly and still pay.
glm::vec2 PointOf(const RectTransform* rect) {
    return rect != nullptr ? rect->anchoredPosition() : glm::vec2(0.0f);
}

// A cubic Bézier with both control points at the curve point.
glm::vec2 Bezier(glm::vec2 from, glm::vec2 control, glm::vec2 to, float t) {
    // The two middle terms, 3u²t and 3ut², share one control point and so fold into 3ut(u + t). At
    // t = 0.5 the weights are 0.125, 0.75 and 0.125, which pulls the path strongly towards the
    // curve point.
    const float u = 1.0f - t;
    return u * u * u * from + 3.0f * u * t * (u + t) * control + t * t * t * to;
}

}  // namespace

// The prefix is joined to each suffix, so "money" reads "moneyTemplate", "moneyNode" and so on,
// and one reader serves both currencies.
void FlyingCurrencyView::ReadFlight(platform::FieldReader& fields, const std::string& prefix,
                                    Flight& flight) {
    fields.Field(prefix + "Template", flight.spriteTemplate);
    fields.Reference(prefix + "Node", flight.node);
    fields.Reference(prefix + "SpawnPoint", flight.spawnPoint);
    fields.Reference(prefix + "Curve", flight.curve);
    fields.Reference(prefix + "Destination", flight.destination);
    fields.Reference(prefix + "StartParticles", flight.startParticles);
    fields.Reference(prefix + "DestroyParticles", flight.destroyParticles);
}

void FlyingCurrencyView::Configure(platform::FieldReader& fields) {
    ReadFlight(fields, "money", money_);
    ReadFlight(fields, "diamond", diamonds_);
    fields.Field("spawnFrequency", spawnFrequency_);
    fields.Field("duration", duration_);
    fields.Field("randomRangeRadius", randomRangeRadius_);
}

void FlyingCurrencyView::OnEnable() {
    EventsController::RegisterListener(
        Controllers::Gameplay::LevelControllerEvent::PreLoadLevelScene, this,
        &FlyingCurrencyView::CreditInFlight);
}

void FlyingCurrencyView::OnDisable() {
    EventsController::UnregisterListener(
        Controllers::Gameplay::LevelControllerEvent::PreLoadLevelScene, this,
        &FlyingCurrencyView::CreditInFlight);
    // With the listener gone the level event can no longer settle these shares, so it is done
    // here. A later call from OnDestroy finds the ledger empty and pays nothing more.
    CreditInFlight();
}

void FlyingCurrencyView::OnApplicationPause(bool paused) {
    if (paused) {
        CreditInFlight();
    }
}

void FlyingCurrencyView::AddMoneyWithTween(double moneyCount, int spriteCount) {
    // The test also keeps the division from a zero count. Shares may be fractions: 100 money over
    // 8 sprites is 12.5 each.
    if (spriteCount > 0) {
        Fly(Currency::Money, moneyCount / spriteCount, spriteCount);
    } else {
        Credit(Currency::Money, moneyCount);  // nothing to fly: paid as it is, never lost
    }
}

void FlyingCurrencyView::AddDiamondWithTween(double diamondCount, int spriteCount) {
    // Never more sprites than whole diamonds: 3 diamonds fly as 3 sprites of 1.
    const int count = std::min(spriteCount, static_cast<int>(std::floor(diamondCount)));
    // The cap keeps a share at one diamond or more, though not whole: 7 diamonds over 3 sprites
    // fly as about 2.33 each.
    if (count > 0) {
        Fly(Currency::Diamonds, diamondCount / count, count);
    } else {
        Credit(Currency::Diamonds, diamondCount);  // less than a diamond flies as nothing
    }
}

// Sums what is not credited yet; a sprite that is fading out after its arrival no longer counts.
double FlyingCurrencyView::InFlight(Currency currency) const {
    double total = 0;
    for (const Share& share : shares_) {
        total += share.currency == currency ? share.amount : 0.0;
    }
    return total;
}

// share is the amount for one sprite, not the whole reward, so the path without drawing multiplies
// it back: 12.5 * 8 pays 100 in a single credit.
void FlyingCurrencyView::Fly(Currency currency, double share, int count) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine());
    if (ui == nullptr || !ui->drawing()) {
        // Nobody sees the interface (a headless run): the reward is paid as it is.
        Credit(currency, share * count);
        return;
    }
    const Flight& flight = FlightOf(currency);
    if (flight.startParticles != nullptr) {
        flight.startParticles->Play();
    }
    for (int i = 0; i < count; ++i) {
        Launch(currency, share, i);
    }
    // A sprite made fresh by the pool came to life outside the canvas and was moved in after:
    // the canvas learns of its new elements here.
    const auto* node =
        flight.node != nullptr ? flight.node->gameObject().GetComponent<RectTransform>() : nullptr;
    if (platform::ui::Canvas* canvas = node != nullptr ? node->RootCanvas() : nullptr) {
        canvas->MarkDirty(platform::ui::UiDirty::Structure);
    }
}

void FlyingCurrencyView::Launch(Currency currency, double share, int index) {
    const Flight& flight = FlightOf(currency);
    PoolController* pool = PoolController::Instance();
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    platform::GameObject* sprite = pool != nullptr && tweens != nullptr && flight.node != nullptr
                                       ? pool->CreateObject(flight.spriteTemplate, glm::vec3(0.0f),
                                                            glm::quat(1, 0, 0, 0), flight.node)
                                       : nullptr;
    auto* rect = sprite != nullptr ? sprite->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        // Nothing can fly: the share is paid as it is rather than lost.
        if (sprite != nullptr) {
            // A sprite exists here only if the pool made it, so pool needs no null check.
            pool->DestroyObject(*sprite);
        }
        Credit(currency, share);
        return;
    }
    platform::Random& random = platform::Random::Shared();
    // Only x and y of the random point are used, which scatters the starts over a disc of
    // randomRangeRadius_ around the spawn point.
    const glm::vec3 offset = random.InsideUnitSphere() * randomRangeRadius_;
    const glm::vec2 from = PointOf(flight.spawnPoint) + glm::vec2(offset.x, offset.y);
    const glm::vec2 control = PointOf(flight.curve);
    const glm::vec2 to = PointOf(flight.destination);
    rect->SetAnchoredPosition(from);
    platform::Transform& transform = sprite->transform();
    // Scale, rotation and colour are all set anew, since an earlier flight turned the sprite by
    // its shake and faded it to alpha 0.
    transform.SetLocalScale(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* image = sprite->GetComponent<platform::ui::Image>()) {
        image->SetColor(glm::vec4(1.0f));
    }

    Share flying{nextId_++, currency, share, sprite, {}};
    // The id is copied out before flying is moved into shares_. The completion finds its share by
    // id because positions in the vector shift whenever another share is erased.
    const uint32_t id = flying.id;
    flying.tweens.push_back(tweens->Scale(transform, glm::vec3(1.0f), kGrowSeconds)
                                .SetEase(platform::Ease::OutElastic)
                                .SetDelay(random.Range(0.0f, kGrowDelayMax))
                                .SetLink(*this));
    flying.tweens.push_back(
        tweens->ShakeRotation(transform, kShakeSeconds, kShakeRotation, 4, 90.0f, true)
            .SetLink(*this));
    // Sprite number index waits index * spawnFrequency_ on top of the common delay. At 0.1 s,
    // sprite 3 leaves after 0.3 + 0.45 = 0.75 s and, with a duration of 1 s, lands at 1.75 s.
    flying.tweens.push_back(tweens
                                ->Value(0.0f, 1.0f, duration_,
                                        [rect, from, control, to](float t) {
                                            rect->SetAnchoredPosition(Bezier(from, control, to, t));
                                        })
                                .SetEase(platform::Ease::InCubic)
                                .SetDelay(spawnFrequency_ * static_cast<float>(index) + kMoveDelay)
                                .SetLink(*this)
                                .OnComplete([this, id] { Arrive(id); }));
    shares_.push_back(std::move(flying));
}

void FlyingCurrencyView::Arrive(uint32_t id) {
    const auto found = std::find_if(shares_.begin(), shares_.end(),
                                    [id](const Share& share) { return share.id == id; });
    if (found == shares_.end()) {
        return;
    }
    // Moved out first because erase destroys the element, and erased before Credit so that
    // anything the payment sets off no longer finds this share.
    Share arrived = std::move(*found);
    shares_.erase(found);
    Credit(arrived.currency, arrived.amount);

    platform::GameObject* sprite = arrived.sprite;
    platform::ParticleSystem* burst = FlightOf(arrived.currency).destroyParticles;
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    auto* image = sprite->GetComponent<platform::ui::Image>();
    if (tweens == nullptr || image == nullptr) {
        Release(*sprite);
        return;
    }
    // The sprite is paid for: from here on it is only looks, and a settlement skips it.
    tweens
        ->Value(1.0f, 0.0f, kFadeSeconds,
                [image](float alpha) { image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha)); })
        .SetLink(*this)
        .OnComplete([this, sprite, burst] {
            // The burst has to take the sprite's position before Release hands the sprite back to
            // the pool.
            if (burst != nullptr) {
                burst->transform().SetPosition(sprite->transform().position());
                burst->Play();
            }
            Release(*sprite);
        });
}

void FlyingCurrencyView::CreditInFlight() {
    std::vector<Share> settling;
    // The swap empties the ledger before the first payment, so a nested call set off by Credit has
    // nothing left to settle.
    settling.swap(shares_);
    for (Share& share : settling) {
        // The tweens stop before the sprite goes back; otherwise they would go on moving an object
        // the pool may hand out again.
        for (const platform::Tween& tween : share.tweens) {
            tween.Kill(false);
        }
        Credit(share.currency, share.amount);
        Release(*share.sprite);
    }
}

void FlyingCurrencyView::Credit(Currency currency, double amount) {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        platform::log::Warning("A flying share of {} found no wallet to pay into", amount);
        return;
    }
    if (currency == Currency::Money) {
        wallet->AddMoney(amount, true);
    } else {
        wallet->AddDiamonds(amount, true);
    }
}

void FlyingCurrencyView::Release(platform::GameObject& sprite) {
    if (PoolController* pool = PoolController::Instance()) {
        pool->DestroyObject(sprite);
    }
}

}  // namespace Brimvale::UI
