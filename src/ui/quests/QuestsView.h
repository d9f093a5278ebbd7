#pragma once
// The quests panel: the active quest's icon, title, description, progress bar with "n/m",
// reward and its claim button (interactable exactly while the quest waits for its claim) and
// info button (only for a quest with an info action), or the placeholder when no quest is
// active. A thin layer over QuestsViewModel: it writes the model's texts into its elements and
// forwards its buttons. It refreshes before it shows, on every completion and claim, when the
// language changes and every tenth frame while open, so the count keeps up with the resort.
//
// Content ("QuestsView"): references "title", "item", "icon", "questTitle", "description",
// "progressText", "progressBar", "reward", "claimButton", "claimLabel", "infoButton",
// "placeholder", "placeholderText"; its buttons call "OnButtonClaim" and "OnButtonInfo". The
// progress bar is the fill's rectangle: its right anchor follows the progress (a sliced fill
// keeps its rounded ends at any length), and it is hidden at none.

#include <memory>

#include "ui/views/BaseView.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace Brimvale::Controllers::Gameplay {
class Quest;
}

namespace Brimvale::UI {

class QuestsViewModel;

class QuestsView final : public BaseView {
public:
    QuestsView();
    ~QuestsView() override;
    void Configure(platform::FieldReader& fields) override;

    void OnButtonClaim();
    void OnButtonInfo();
    // Reads the model again and shows what it says now.
    void Refresh();
    const QuestsViewModel& model() const { return *model_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBeforeShowing() override { Refresh(); }

private:
    void Listen(bool on);
    void OnQuestCompleted(Controllers::Gameplay::Quest* quest);
    void Apply();

    std::unique_ptr<QuestsViewModel> model_;
    platform::ui::Text* title_ = nullptr;
    platform::GameObject* item_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::Text* questTitle_ = nullptr;
    platform::ui::Text* description_ = nullptr;
    platform::ui::Text* progressText_ = nullptr;
    platform::ui::RectTransform* progressBar_ = nullptr;
    platform::ui::Text* reward_ = nullptr;
    platform::ui::Button* claimButton_ = nullptr;
    platform::ui::Text* claimLabel_ = nullptr;
    platform::GameObject* infoButton_ = nullptr;
    platform::GameObject* placeholder_ = nullptr;
    platform::ui::Text* placeholderText_ = nullptr;
};

}  // namespace Brimvale::UI
