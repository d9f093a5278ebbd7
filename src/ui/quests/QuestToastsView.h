#pragma once
// The top bar's quest notices and the mark on its quests button. The mark shows exactly while
// a quest waits for its claim. When the active quest completes, the "quest completed" notice
// is armed and plays at the next check (every tenth frame) at which no view is open - unless
// the quest has been claimed by then. "New quest" plays when the tutorial hands the chain
// over (ShowNewQuestToast).
//
// Until the top view exists this piece sits on a canvas of its own in the set-up scene; the
// top view takes it over as it is.
//
// Content ("QuestToastsView"): references "questCompletedToast" and "newQuestToast"
// (QuestToastItems), optionally "questButtonExMark" (the object shown as the mark).

#include "platform/scene/Component.h"

namespace Brimvale::Controllers::Gameplay {
class Quest;
}

namespace Brimvale::UI {

class QuestToastItem;

class QuestToastsView final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    // Plays the "new quest" notice with the active quest; nothing when none is active.
    void ShowNewQuestToast();
    bool isReadyToShowCompletedToast() const { return isReadyToShowCompletedToast_; }
    QuestToastItem& questCompletedToast() const { return *questCompletedToast_; }
    QuestToastItem& newQuestToast() const { return *newQuestToast_; }
    // The top view hands over its quests button's mark.
    void SetQuestButtonExMark(platform::GameObject* mark);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool on);
    void OnQuestCompleted(Controllers::Gameplay::Quest* quest);
    void UpdateExMark();

    QuestToastItem* questCompletedToast_ = nullptr;
    QuestToastItem* newQuestToast_ = nullptr;
    platform::GameObject* questButtonExMark_ = nullptr;
    bool isReadyToShowCompletedToast_ = false;
};

}  // namespace Brimvale::UI
