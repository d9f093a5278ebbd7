#pragma once
// The level's mystic lights: finds them once the resort has loaded, restores how long each
// still burns (less the time the player was away), relights a dark one when it is tapped and
// pays for it, saves the burn times, and answers the tutorial's questions about them.
//
// A tap reaches it as RaycastInputControllerEvent::MysticLightClicked with the MysticLight* as
// payload (the picking raises it; so does the console's "light repair"). Only a light that is
// out reacts: it burns again, the wallet pays GetMysticLightMoneyReward() with a floating text
// at the light, and MysticLightsControllerEvent::LightRepaired is raised with the light.

#include <glm/vec3.hpp>

#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"

class MysticLight;

namespace Brimvale::Controllers::Gameplay {

class MysticLightsController : public ServiceSingleton<MysticLightsController> {
public:
    static constexpr const char* saveKey = "mysticLightsController";
    // Relative size of the reward's floating text: a repair reads bigger than a client's pay.
    static constexpr float rewardTextSize = 1.3f;

    // Every mystic light of the loaded scenes, in the order found; empty until restored.
    const std::vector<MysticLight*>& MysticLights() const { return mysticLights_; }
    // The lights burn only once their times have been restored.
    bool IsInit() const { return isInit_; }

    // Half a minute (mysticLightSecondsReward) of the resort's earnings, more with the
    // BetterMysticLights epic upgrade.
    double GetMysticLightMoneyReward() const;
    // 1 + the BetterMysticLights bonus (an upgrade without a bonus record adds nothing).
    static double GetEpicUpgradeBonusMultiplier();
    // The nearest light that is out, by straight-line distance; null when all burn.
    MysticLight* GetNearestMysticLight(const glm::vec3& from) const;
    bool IsAllLightsRepaired() const;
    void DestroyAllMysticLights();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend struct MysticLightsControllerSaveData;

    // Registered from the first activation until destruction.
    void Listen(bool on);
    void OnMysticLightClicked(MysticLight* light);
    void OnEverythingLoaded();
    void OnPrepareSaveData();

    std::vector<MysticLight*> mysticLights_;
    bool isInit_ = false;
    bool listening_ = false;
};

// Saved under "mysticLightsController": the burn time left of each light, in MysticLights()
// order.
struct MysticLightsControllerSaveData {
    std::vector<float> DurabilityTimes;

    void CreateMemento(const MysticLightsController& owner);
    // A shorter list leaves the lights beyond its end as they are; extra values are ignored.
    // Times outside 0..the full burn time (a damaged save) are brought inside it, with a warning.
    void RestoreMemento(MysticLightsController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(MysticLightsControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
