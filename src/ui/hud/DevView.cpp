/*
 * Gates a set of test tools behind a typed code and opens their panel after a long press. Digits
 * gather in typed_; SubmitCode compares them with the build setting and can only turn unlocked_
 * on, so the panel stays unlocked as long as this object lives. Each tool checks unlocked_ itself,
 * because it can be called by name whether or not its button is showing. DevViewHoldSpot shares no
 * state with the panel: it times the press and asks the CanvasController to switch views.
 */
#include "ui/hud/DevView.h"

#include <fmt/format.h>

#include "economy/GameController.h"
#include "platform/content/BuildSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "services/AdsController.h"
#include "services/GameServicesController.h"
#include "ui/views/CanvasController.h"

#ifndef BRIMVALE_VERSION
// Used when the build does not define the version; StatusLine prints it.
#define BRIMVALE_VERSION "dev"
#endif

namespace Brimvale::UI {
namespace {

constexpr const char* kDot = "\xE2\x80\xA2";  // U+2022, one per typed digit

}  // namespace

DevView::DevView() {
    for (char digit = '0'; digit <= '9'; ++digit) {
        // The digit is captured by value, so each call keeps its own character after the loop
        // variable has moved on.
        AddCall(std::string("Digit") + digit, [this, digit] { EnterDigit(digit); });
    }
    AddCall("ClearCode", &DevView::ClearCode);
    // SubmitCode returns a bool, unlike the methods passed as member pointers, so the lambda drops
    // the result.
    AddCall("SubmitCode", [this] { SubmitCode(); });
    AddCall("AddMoney", &DevView::AddMoney);
    AddCall("AddDiamonds", &DevView::AddDiamonds);
    AddCall("ShowTestAdvert", &DevView::ShowTestAdvert);
    AddCall("BuyAllSections", &DevView::BuyAllSections);
}

void DevView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("codeText", codeText_);
    fields.Reference("statusText", statusText_);
    fields.Reference("tools", tools_);
    fields.Reference("keypad", keypad_);
    fields.Field("moneyAmount", moneyAmount_);
    fields.Field("diamondsAmount", diamondsAmount_);
}

void DevView::OnBeforeShowing() {
    RefreshCode();
    RefreshTools();
}

std::string DevView::AccessCode() const {
    const platform::BuildSettings* build = engine().services().build;
    // Without build settings the code is empty, which CodeMatches rejects.
    return build != nullptr ? build->Get("developerAccessCode") : std::string();
}

bool DevView::CodeMatches(std::string_view typed, std::string_view code) {
    // The empty test is needed: two empty strings have equal sizes and the loop below would find
    // no difference.
    if (code.empty() || typed.size() != code.size()) {
        return false;
    }
    // Every character is compared, so the time taken tells nothing about the code.
    unsigned char difference = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        // XOR gives 0 for equal characters and OR keeps a bit once it is set, so '1' against '3'
        // leaves 2 whatever the later pairs give.
        difference |= static_cast<unsigned char>(typed[i] ^ code[i]);
    }
    return difference == 0;
}

void DevView::EnterDigit(char digit) {
    // Digits beyond maxCodeLength are dropped silently, as are digits typed after unlocking.
    if (!unlocked_ && typed_.size() < maxCodeLength) {
        typed_.push_back(digit);
        RefreshCode();
    }
}

void DevView::ClearCode() {
    typed_.clear();
    RefreshCode();
}

bool DevView::SubmitCode() {
    // Once unlocked, the comparison is skipped, so a later wrong entry cannot lock the panel
    // again.
    unlocked_ = unlocked_ || CodeMatches(typed_, AccessCode());
    typed_.clear();
    RefreshCode();
    RefreshTools();
    return unlocked_;
}

void DevView::RefreshCode() {
    if (codeText_ == nullptr) {
        return;
    }
    std::string dots;
    for (size_t i = 0; i < typed_.size(); ++i) {
        dots += kDot;
    }
    codeText_->SetText(dots);
}

void DevView::RefreshTools() {
    if (tools_ != nullptr && tools_->activeSelf() != unlocked_) {
        tools_->SetActive(unlocked_);
    }
    // The keypad's wanted state is the opposite of the tools', so here equality with unlocked_
    // means it has to change.
    if (keypad_ != nullptr && keypad_->activeSelf() == unlocked_) {
        keypad_->SetActive(!unlocked_);
    }
    if (statusText_ != nullptr) {
        // This is a snapshot: a sign-in that happens later shows only at the next refresh.
        statusText_->SetText(unlocked_ ? StatusLine() : std::string());
    }
}

void DevView::AddMoney() {
    auto* wallet = Controllers::Gameplay::GameController::Instance();
    if (unlocked_ && wallet != nullptr) {
        wallet->AddMoney(moneyAmount_, true);
    }
}

void DevView::AddDiamonds() {
    auto* wallet = Controllers::Gameplay::GameController::Instance();
    if (unlocked_ && wallet != nullptr) {
        wallet->AddDiamonds(diamondsAmount_, true);
    }
}

void DevView::ShowTestAdvert() {
    if (auto* ads = Controllers::Project::AdsController::Instance(); unlocked_ && ads != nullptr) {
        ads->DevShowLoadedRewardedAd();
    }
}

void DevView::BuyAllSections() {
    auto* sections = Controllers::Gameplay::SectionsController::Instance();
    if (!unlocked_ || sections == nullptr) {
        return;
    }
    // A copy: buying a section may change the registry's list.
    const std::vector<Components::SectionBase*> all = sections->Sections();
    for (Components::SectionBase* section : all) {
        // Asked just before each purchase, so a section that became bought during an earlier step
        // is skipped.
        if (!section->IsBought()) {
            sections->BuySection(section);
        }
    }
}

std::string DevView::StatusLine() const {
    const auto* services = Controllers::GameServicesController::Instance();
    // A missing service reads as signed out.
    const bool signedIn = services != nullptr && services->IsAuthenticated();
    return fmt::format("{} | {}", signedIn ? "signed in" : "signed out", BRIMVALE_VERSION);
}

void DevViewHoldSpot::Configure(platform::FieldReader& fields) {
    fields.Field("holdSeconds", holdSeconds_);
}

void DevViewHoldSpot::Awake() {
    button_ = gameObject().GetComponent<platform::ui::Button>();
}

void DevViewHoldSpot::Update() {
    // Letting go resets both the timer and the flag, so short presses do not add up and a new hold
    // can open the panel again.
    if (button_ == nullptr || !button_->pressed()) {
        held_ = 0;
        opened_ = false;
        return;
    }
    // Unscaled time keeps the hold equally long when game time is slowed or paused.
    held_ += engine().time().unscaledDeltaTime;
    // The flag limits a press to one view change, since held_ keeps growing past the limit while
    // the button stays down.
    if (!opened_ && held_ > holdSeconds_) {
        opened_ = true;
        if (auto* views = Controllers::Project::CanvasController::Instance()) {
            views->ChangeViewTo<DevView>();
        }
    }
}

}  // namespace Brimvale::UI
