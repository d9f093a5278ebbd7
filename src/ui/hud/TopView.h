#pragma once
// The top row under the bar: resorts, statistics and quests, with the quest notices below it.
// The notices and the mark on the quests button are the quest notices' own (QuestToastsView);
// the top view hands them its button's mark and plays "new quest" through them.
//
// Content ("TopView"): "questToasts" (QuestToastsView), "questButtonExMark" (object),
// "btnPrestige" (the resorts button, for the tutorial). Buttons call "OnButtonCities",
// "OnButtonStatistics", "OnButtonTasks"; content may call "Show" and "Hide".

#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/scene/CallList.h"
#include "ui/NamedCalls.h"

namespace platform::ui {
class Button;
}

namespace Brimvale::UI {

class QuestToastsView;

class TopView final : public ServiceSingleton<TopView>, public platform::ICallTarget {
public:
    TopView();
    void Configure(platform::FieldReader& fields) override;

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsVisible() const { return gameObject().activeInHierarchy(); }
    void ShowNewQuestToast();
    platform::ui::Button* BtnPrestige() const { return btnPrestige_; }

    void OnButtonCities();
    void OnButtonStatistics();
    void OnButtonTasks();

    bool HasCall(std::string_view method) const override { return calls_.Has(method); }
    void Call(std::string_view method) override { calls_.Invoke(method); }

protected:
    void Start() override;

private:
    QuestToastsView* questToasts_ = nullptr;
    platform::GameObject* questButtonExMark_ = nullptr;
    platform::ui::Button* btnPrestige_ = nullptr;
    NamedCalls calls_;
};

}  // namespace Brimvale::UI
