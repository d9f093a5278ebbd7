/*
 * Watches quest events to switch the quest button's mark and to play the two quest notices. A
 * completed quest only sets a flag in OnQuestCompleted; Update plays the notice later, once no
 * view is active, and asks the controller afresh which quest to show. The new-quest notice has no
 * such wait and plays as soon as ShowNewQuestToast is called.
 */
#include "ui/quests/QuestToastsView.h"

#include "core/TimeUtil.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "meta/QuestEvents.h"
#include "meta/QuestsController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "ui/quests/GameTermLookup.h"
#include "ui/quests/QuestToastItem.h"
#include "ui/quests/QuestToasts.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;
using Controllers::Gameplay::QuestsControllerEvent;
using Controllers::Project::CanvasController;

constexpr int64_t kCheckFrames = 10;

}  // namespace

void QuestToastsView::Configure(platform::FieldReader& fields) {
    for (const char* name : {"questCompletedToast", "newQuestToast"}) {
        if (!fields.Has(name)) {
            fields.Fail(name, "the quest notices need both toasts");
        }
    }
    fields.Reference("questCompletedToast", questCompletedToast_);
    fields.Reference("newQuestToast", newQuestToast_);
    // The mark is not among the required fields: it can also be handed over later through
    // SetQuestButtonExMark.
    fields.Reference("questButtonExMark", questButtonExMark_);
}

void QuestToastsView::OnEnable() {
    Listen(true);
    // Events sent while disabled were not heard, so the mark is brought up to date at once.
    UpdateExMark();
}

void QuestToastsView::OnDisable() {
    Listen(false);
}

// Adding and removing share this one list, so the two cannot drift apart.
void QuestToastsView::Listen(bool on) {
    EventsController::SetListener(on, SceneEvent::PostEverythingLoaded, this,
                                  &QuestToastsView::UpdateExMark);
    EventsController::SetListener(on, QuestEvent::QuestCompleted, this,
                                  &QuestToastsView::OnQuestCompleted);
    EventsController::SetListener(on, QuestsControllerEvent::QuestClaimed, this,
                                  &QuestToastsView::UpdateExMark);
}

void QuestToastsView::SetQuestButtonExMark(platform::GameObject* mark) {
    questButtonExMark_ = mark;
    UpdateExMark();
}

void QuestToastsView::UpdateExMark() {
    if (questButtonExMark_ != nullptr) {
        const QuestsController* quests = QuestsController::Instance();
        questButtonExMark_->SetActive(quests != nullptr && quests->IsAnyQuestToClaim());
    }
}

void QuestToastsView::OnQuestCompleted(Quest* quest) {
    const QuestsController* quests = QuestsController::Instance();
    // Quests outside the active ones change neither the mark nor the flag.
    if (quests == nullptr || !quests->IsQuestInsideActiveQuests(quest)) {
        return;
    }
    UpdateExMark();
    // A flag rather than a count: two quests completed before the notice plays lead to one notice.
    isReadyToShowCompletedToast_ = true;
}

void QuestToastsView::Update() {
    // The flag is tested first, so the frame wait is not consulted while nothing is pending.
    if (!isReadyToShowCompletedToast_ || !Utils::TimeUtil::WaitForFrames(kCheckFrames)) {
        return;
    }
    // The notice waits for the player to close whatever view is open.
    const CanvasController* views = CanvasController::Instance();
    if (views != nullptr && views->IsAnyViewActive()) {
        return;
    }
    // Cleared before the lookup, so a request that finds no quest is dropped instead of being
    // tried again.
    isReadyToShowCompletedToast_ = false;
    // Claimed from the quests view meanwhile: there is nothing left to announce.
    const QuestsController* quests = QuestsController::Instance();
    if (const Quest* quest = quests != nullptr ? quests->GetQuestToClaim() : nullptr) {
        questCompletedToast_->Play(QuestToasts::Completed(*quest, GameTermLookup(engine())));
    }
}

void QuestToastsView::ShowNewQuestToast() {
    const QuestsController* quests = QuestsController::Instance();
    const std::vector<Quest*> active =
        quests != nullptr ? quests->GetActiveQuests() : std::vector<Quest*>();
    // The first active quest is the one announced; with none, or without a controller, nothing
    // plays.
    if (!active.empty()) {
        newQuestToast_->Play(QuestToasts::NewQuest(*active.front(), GameTermLookup(engine())));
    }
}

}  // namespace Brimvale::UI
