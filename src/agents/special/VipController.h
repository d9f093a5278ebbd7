#pragma once
// The VIP bonus: a dragon flies in along a curve with a VIP client, drops it with a money
// reward and flies out. The authored sequence switches CanUseDragon off while it runs; a
// request while the dragon is busy is ignored.
//
// Content ("VipController"): "dragonComingInActions" (id of the flow-action sequence that plays
// the whole delivery: an object with a component implementing IFlowBehaviour).

#include <any>

#include "core/ServiceSingleton.h"

class IFlowBehaviour;

class VipController : public Brimvale::ServiceSingleton<VipController> {
public:
    void Configure(platform::FieldReader& fields) override;

    bool CanUseDragon() const { return canUseDragon_; }
    // Raises VipControllerEvent::CanUseDragonValueChanged.
    void SetCanUseDragon(bool value);
    // False when the dragon is busy or there is no sequence.
    bool StartDragonComingInActions(bool isPlayerRequest);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRequestActivateSpecialBonus(const std::any& payload);

    IFlowBehaviour* dragonComingInActions_ = nullptr;
    bool canUseDragon_ = true;
    bool listening_ = false;
};
