/*
 * Draws the active quest by copying a freshly built model into the panel's elements. Quest events,
 * the language listener and the frame poll all end in Refresh, which rebuilds the model and then
 * runs Apply, the one place that writes to the elements. The model is created in Awake: Refresh
 * copes with its absence, but the button handlers use it unchecked and need Awake to have run.
 * Both handlers rebuild the model before they act on item 0, the only item drawn.
 */
#include "ui/quests/QuestsView.h"

#include "core/TimeUtil.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "meta/QuestEvents.h"
#include "meta/QuestsController.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/quests/GameTermLookup.h"
#include "ui/quests/QuestsViewModel.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;
using Controllers::Gameplay::QuestsControllerEvent;

// The count of a serve or relight quest moves while the panel is open.
constexpr int64_t kPollFrames = 10;

// Checks for the field before resolving it, because Apply dereferences these elements without null
// checks.
template <class T>
void Required(platform::FieldReader& fields, std::string_view name, T*& target) {
    if (!fields.Has(name)) {
        fields.Fail(name, "the quests view needs it");
    }
    fields.Reference(name, target);
}

}  // namespace

QuestsView::QuestsView() {
    AddCall("OnButtonClaim", &QuestsView::OnButtonClaim);
    AddCall("OnButtonInfo", &QuestsView::OnButtonInfo);
}

// Defined here, where QuestsViewModel is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
QuestsView::~QuestsView() = default;

void QuestsView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    Required(fields, "title", title_);
    Required(fields, "item", item_);
    Required(fields, "icon", icon_);
    Required(fields, "questTitle", questTitle_);
    Required(fields, "description", description_);
    Required(fields, "progressText", progressText_);
    Required(fields, "progressBar", progressBar_);
    Required(fields, "reward", reward_);
    Required(fields, "claimButton", claimButton_);
    Required(fields, "claimLabel", claimLabel_);
    Required(fields, "infoButton", infoButton_);
    Required(fields, "placeholder", placeholder_);
    Required(fields, "placeholderText", placeholderText_);
}

void QuestsView::Awake() {
    BaseView::Awake();
    // The hide callback is not called by the model itself; PressInfo passes it on to the stage
    // that an info action plays on.
    model_ = std::make_unique<QuestsViewModel>(GameTermLookup(engine()), [this] { Hide(); });
}

void QuestsView::OnEnable() {
    Listen(true);
}

void QuestsView::OnDisable() {
    Listen(false);
}

void QuestsView::Listen(bool on) {
    EventsController::SetListener(on, QuestEvent::QuestCompleted, this,
                                  &QuestsView::OnQuestCompleted);
    EventsController::SetListener(on, QuestsControllerEvent::QuestClaimed, this,
                                  &QuestsView::Refresh);
    // The chain is built anew with every resort: the items must not keep the old quests.
    EventsController::SetListener(on, SceneEvent::PostEverythingLoaded, this, &QuestsView::Refresh);
    if (on) {
        engine().Facility<platform::Localization>().AddListener(this, [this] { Refresh(); });
    } else if (auto* terms = engine().FindFacility<platform::Localization>()) {
        // Removal looks the facility up with a null check, so disabling still works when the
        // localization is already gone.
        terms->RemoveListener(this);
    }
}

void QuestsView::OnQuestCompleted(Quest* /*quest*/) {
    Refresh();
}

void QuestsView::Update() {
    // Visibility is tested first, so a hidden panel skips the rebuild; OnBeforeShowing brings it
    // up to date.
    if (IsVisible() && Utils::TimeUtil::WaitForFrames(kPollFrames)) {
        Refresh();
    }
}

void QuestsView::Refresh() {
    if (model_ == nullptr) {
        return;
    }
    model_->Refresh();
    Apply();
}

void QuestsView::OnButtonClaim() {
    // Read the chain as it is now: the press acts on the quest the player sees, and a quest
    // claimed elsewhere in the meantime is not paid again.
    model_->Refresh();
    // The result can be ignored: with no item, or one that is not ready, nothing is claimed, and
    // the redraw below is right either way.
    model_->PressClaim(0);
    Refresh();
}

void QuestsView::OnButtonInfo() {
    // Makes item 0 and its quest pointer current before the press; no redraw follows, as the info
    // action does not alter the texts here.
    model_->Refresh();
    model_->PressInfo(0);
}

void QuestsView::Apply() {
    title_->SetText(model_->Title());
    const bool empty = model_->ShowsPlaceholder();
    placeholder_->SetActive(empty);
    item_->SetActive(!empty);
    // The early return also guards front() below, which is undefined on an empty list.
    if (empty) {
        placeholderText_->SetText(model_->PlaceholderText());
        return;
    }
    const QuestItemContent& item = model_->Items().front();
    // A kind without a picture of its own still shows one.
    if (!icon_->SetSprite(item.icon)) {
        icon_->SetSprite("star");
    }
    questTitle_->SetText(item.title);
    description_->SetText(item.description);
    progressText_->SetText(item.progress);
    // The fraction is the right anchor, so 3 of 5 puts the fill's right edge at 0.6 of its
    // parent's width.
    progressBar_->SetAnchorMax({item.progressFraction, 1.0f});
    progressBar_->gameObject().SetActive(item.progressFraction > 0.0f);
    reward_->SetText(item.reward);
    claimLabel_->SetText(model_->ClaimButtonText());
    claimButton_->SetInteractable(item.claimEnabled);
    infoButton_->SetActive(item.showsInfoButton);
}

}  // namespace Brimvale::UI
