#pragma once
// The wallet: money, diamonds, the lifetime total of money earned and the play time.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"

namespace Brimvale::Controllers::Gameplay {

class GameController : public ServiceSingleton<GameController> {
public:
    static constexpr float MaxOfflineTimeWithoutManager = 7200;
    static constexpr float MaxOfflineTimeWithManager = 36000;

    // Shows a floating text in the world; the HUD installs it, headless runs leave it empty.
    using WorldTextPresenter =
        std::function<void(const glm::vec3& position, const std::string& text, float size)>;
    static void SetWorldTextPresenter(WorldTextPresenter presenter);

    double Money() const { return money_; }
    double TotalEarnedMoney() const { return totalEarnedMoney_; }
    double Diamonds() const { return diamonds_; }
    bool IsClaimedRateUsReward() const { return isClaimedRateUsReward_; }
    bool IsRateViewAvailable() const { return isRateViewAvailable_; }
    void SetIsRateViewAvailable(bool value) { isRateViewAvailable_ = value; }
    float PlayTime() const { return playTime_; }

    bool HasMoney(double amount) const { return amount <= money_; }
    bool TryPayMoney(double amount);
    void RemoveMoney(double amount);
    void AddMoney(double amount, bool playPunchTween);
    void AddMoneyWithCreateWorldCanvasText(const glm::vec3& position, double amount,
                                           float fontNormalizedSize);
    void ForceSetMoneyCount(double amount);

    bool HasDiamonds(double amount) const { return amount <= diamonds_; }
    bool TryPayDiamonds(double amount);
    void RemoveDiamonds(double amount);
    void AddDiamonds(double amount, bool playPunchTween);

    void ClaimRateUsReward() { isClaimedRateUsReward_ = true; }
    // What the resort earned while away for offlineTime seconds (capped at 2 h, 10 h with the
    // offline manager), paid at today's whole-resort rate times the multiplier.
    double GetOfflineMoney(float offlineTime, bool managerPurchased, float multiplier) const;
    void ResetGame();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct GameControllerSaveData;

    void OnEverythingLoaded();
    void OnPrepareSaveData();

    double money_ = 0;
    double totalEarnedMoney_ = 0;
    double diamonds_ = 0;
    bool isClaimedRateUsReward_ = false;
    bool isRateViewAvailable_ = true;
    float playTime_ = 0;
};

struct GameControllerSaveData {
    double Money = 0;
    double TotalEarnedMoney = 0;
    double Diamonds = 0;
    bool IsClaimedRateUsReward = false;
    bool IsRateViewAvailable = true;
    float PlayTime = 0;

    static constexpr const char* key = "gameControllerData";
    void CreateMemento(const GameController& owner);
    void RestoreMemento(GameController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(GameControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
