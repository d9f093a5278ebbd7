#pragma once
// One side of the cloud save's comparison: which game it is, its play time, money, resort and
// save time, and the button that chooses it. The button calls "OnButtonClick"; the view decides
// what a click does.
//
//   {"type": "CloudSaveCompareViewItem", "isCloud": true, "title": "title",
//    "btnText": "buttonLabel", "compareContainer": "lines", "playTimeText": "playTime",
//    "moneyText": "money", "resortText": "resort", "resortNameText": "resortName",
//    "savedAtText": "savedAt"}

#include <functional>
#include <string_view>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

namespace platform::ui {
class LocalizedText;
}

namespace Brimvale::Controllers::Project {
struct FileDataObject;
}

namespace Brimvale::UI {

struct LocalisedText;

class CloudSaveCompareViewItem final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;

    bool isCloud() const { return isCloud_; }
    void Set(const Controllers::Project::FileDataObject& saveData, bool isCloud);
    // No game on this side: the lines are hidden.
    void Clear();

    void SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
    void OnButtonClick();

    bool HasCall(std::string_view method) const override { return method == "OnButtonClick"; }
    void Call(std::string_view method) override;

private:
    static void Show(platform::ui::LocalizedText* text, const LocalisedText& content);

    bool isCloud_ = false;
    platform::ui::LocalizedText* title_ = nullptr;
    platform::ui::LocalizedText* btnText_ = nullptr;
    platform::GameObject* compareContainer_ = nullptr;
    platform::ui::LocalizedText* playTimeText_ = nullptr;
    platform::ui::LocalizedText* moneyText_ = nullptr;
    platform::ui::LocalizedText* resortText_ = nullptr;
    platform::ui::LocalizedText* resortNameText_ = nullptr;
    platform::ui::LocalizedText* savedAtText_ = nullptr;
    std::function<void()> onClick_;
};

}  // namespace Brimvale::UI
