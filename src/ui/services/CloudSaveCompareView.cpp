/*
 * Shows two saves side by side and passes the player's choice to the presenter. CloudDataLoaded
 * leads to Show, and OnBeforeShowing then clears the old error and fills both items with what the
 * presenter finds at that moment. The close button, the local item's button and escape all go
 * through KeepMine, while a failed take leaves the view open with the error shown.
 */
#include "ui/services/CloudSaveCompareView.h"

#include "core/Culture.h"
#include "core/EventsController.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "services/CloudSaveControllerEvents.h"
#include "ui/services/CloudSaveCompareViewItem.h"

namespace Brimvale::UI {

using Controllers::CloudSaveControllerEventType;

CloudSaveCompareView::CloudSaveCompareView() {
    AddCall("OnButtonClose", &CloudSaveCompareView::OnButtonClose);
}

void CloudSaveCompareView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("localSaveItem", localSaveItem_);
    fields.Reference("cloudSaveItem", cloudSaveItem_);
    fields.Reference("errorText", errorText_);
}

void CloudSaveCompareView::Start() {
    BaseView::Start();
    if (localSaveItem_ != nullptr) {
        // Choosing the local save is the same action as closing the view.
        localSaveItem_->SetOnClick([this] { OnButtonClose(); });
    }
    if (cloudSaveItem_ != nullptr) {
        cloudSaveItem_->SetOnClick([this] { OnButtonTakeImported(); });
    }
}

void CloudSaveCompareView::OnEnable() {
    // The event is heard only while the component is enabled, so it must be enabled, though
    // hidden, for an import to open it.
    EventsController::RegisterListener(CloudSaveControllerEventType::CloudDataLoaded, this,
                                       &CloudSaveCompareView::OnCloudDataLoaded);
}

void CloudSaveCompareView::OnDisable() {
    EventsController::UnregisterListener(CloudSaveControllerEventType::CloudDataLoaded, this,
                                         &CloudSaveCompareView::OnCloudDataLoaded);
}

void CloudSaveCompareView::OnCloudDataLoaded() {
    Show();
}

void CloudSaveCompareView::Update() {
    // Refresh stores the culture's name, so a change causes one rebuild instead of one every
    // frame.
    if (IsVisible() && Culture::Current().Name() != shownCulture_) {
        Refresh();
    }
}

void CloudSaveCompareView::OnBeforeShowing() {
    // An error from an earlier failed take must not appear beside a new import.
    if (errorText_ != nullptr) {
        errorText_->SetActive(false);
    }
    Refresh();
}

void CloudSaveCompareView::Refresh() {
    shownCulture_ = Culture::Current().Name();
    const auto show = [](CloudSaveCompareViewItem* item,
                         const Controllers::Project::FileDataObject* document, bool isCloud) {
        if (item == nullptr) {
            return;
        }
        if (document != nullptr) {
            item->Set(*document, isCloud);
        } else {
            // Clearing keeps figures of an earlier save from staying on screen.
            item->Clear();
        }
    };
    show(localSaveItem_, presenter_.Mine(), false);
    show(cloudSaveItem_, presenter_.Imported(), true);
}

void CloudSaveCompareView::OnButtonClose() {
    KeepMine();
    Hide(true);
}

void CloudSaveCompareView::OnHideWithEscape() {
    // Unlike OnButtonClose, this does not call Hide itself.
    KeepMine();
}

void CloudSaveCompareView::KeepMine() {
    presenter_.OnButtonKeepMine();
    // Sent after the discard, so listeners run once the choice has been made.
    EventsController::TriggerEvent(CloudSaveControllerEventType::RequestHideCloudButton);
}

void CloudSaveCompareView::OnButtonTakeImported() {
    std::string error;
    // On failure Hide is not reached, so the player can still try again or keep the current game.
    if (!presenter_.OnButtonTakeImported(&error)) {
        platform::log::Error("The imported game was not taken: {}", error);
        if (errorText_ != nullptr) {
            errorText_->SetActive(true);
        }
        return;
    }
    Hide(true);
}

}  // namespace Brimvale::UI
