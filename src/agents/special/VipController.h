#pragma once
// The VIP bonus: a dragon flies in along a curve with a VIP client, drops it with a money
// reward and flies out. The authored sequence switches CanUseDragon off while it runs; a
// request while the dragon is busy is ignored.
//
// Content ("VipController"): "dragonComingInActions" (id of an object with a
// DragonFlowSequence).

#include <any>

#include "core/ServiceSingleton.h"

class DragonFlowSequence;

class VipController : public Brimvale::ServiceSingleton<VipController> {
public:
    void Configure(platform::FieldReader& fields) override;

    bool CanUseDragon() const { return canUseDragon_; }
    // Raises VipControllerEvent::CanUseDragonValueChanged.
    void SetCanUseDragon(bool value);
    // False when the dragon is busy or there is no sequence.
    bool StartDragonComingInActions(bool isPlayerRequest);
    DragonFlowSequence* dragonComingInActions() const { return dragonComingInActions_; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRequestActivateSpecialBonus(const std::any& payload);

    DragonFlowSequence* dragonComingInActions_ = nullptr;
    bool canUseDragon_ = true;
    bool listening_ = false;
};
