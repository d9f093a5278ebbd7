#pragma once
// The cloud save's choice between the game being played and an imported one: both games' play
// time, money, resort and save time, "keep mine" and "take the imported one". It opens when an
// import has been read (CloudDataLoaded), shown directly rather than as the current view.
// Closing it, by its close button or the back button, keeps the game being played.
//
//   {"type": "CloudSaveCompareView", "localSaveItem": "localSave", "cloudSaveItem": "cloudSave",
//    "errorText": "error"}

#include <string>

#include "ui/services/CloudSaveComparePresenter.h"
#include "ui/views/BaseView.h"

namespace platform {
class GameObject;
}

namespace Brimvale::UI {

class CloudSaveCompareViewItem;

class CloudSaveCompareView final : public BaseView {
public:
    CloudSaveCompareView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonClose();
    void OnButtonTakeImported();
    void OnHideWithEscape() override;

    const CloudSaveComparePresenter& presenter() const { return presenter_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeShowing() override;
    // Amounts and dates follow a change of language while the view is open.
    void Update() override;

private:
    void OnCloudDataLoaded();
    void Refresh();
    void KeepMine();

    CloudSaveComparePresenter presenter_;
    CloudSaveCompareViewItem* localSaveItem_ = nullptr;
    CloudSaveCompareViewItem* cloudSaveItem_ = nullptr;
    // Shown when the imported game could not be taken; the game being played is unchanged then.
    platform::GameObject* errorText_ = nullptr;
    std::string shownCulture_;
};

}  // namespace Brimvale::UI
