#pragma once
// The developer panel, kept out of the player's way: holding a hidden spot for more than five
// seconds opens it, and its tools unlock only after the developer access code of the build
// settings ("developerAccessCode" in content/build.json) is typed on its keypad. A build
// without a code never unlocks. The typed digits show as dots and are never logged.
//
// Tools: add money, add diamonds, show a test rewarded advert, buy every section, and a line
// with the game service's sign-in state and the game's version.
//
// Content ("DevView", a BaseView): "codeText" (Text, the dots), "statusText" (Text), "tools"
// (object shown once unlocked), "keypad" (object hidden once unlocked), "moneyAmount",
// "diamondsAmount". Buttons call "Digit0" ... "Digit9", "ClearCode", "SubmitCode",
// "AddMoney", "AddDiamonds", "ShowTestAdvert", "BuyAllSections".
// Content ("DevViewHoldSpot", on the hidden spot's Button): "holdSeconds" (5).

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace Brimvale::UI {

class DevView final : public BaseView {
public:
    static constexpr size_t maxCodeLength = 32;

    DevView();
    void Configure(platform::FieldReader& fields) override;

    void EnterDigit(char digit);
    void ClearCode();
    // Unlocks when the typed code equals the build's; a wrong code clears the entry.
    bool SubmitCode();
    bool unlocked() const { return unlocked_; }
    // Whether `typed` is the access code; never true for an empty code.
    static bool CodeMatches(std::string_view typed, std::string_view code);

    void AddMoney();
    void AddDiamonds();
    void ShowTestAdvert();
    void BuyAllSections();
    std::string StatusLine() const;

protected:
    void OnBeforeShowing() override;

private:
    void RefreshCode();
    void RefreshTools();
    std::string AccessCode() const;

    platform::ui::Text* codeText_ = nullptr;
    platform::ui::Text* statusText_ = nullptr;
    platform::GameObject* tools_ = nullptr;
    platform::GameObject* keypad_ = nullptr;
    double moneyAmount_ = 1e6;
    double diamondsAmount_ = 100;
    std::string typed_;
    bool unlocked_ = false;
};

class DevViewHoldSpot final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    float heldSeconds() const { return held_; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::ui::Button* button_ = nullptr;
    float holdSeconds_ = 5.0f;
    float held_ = 0;
    bool opened_ = false;
};

}  // namespace Brimvale::UI
