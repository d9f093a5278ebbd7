#pragma once
// The left column: the time left of the running special bonuses (fast progress, instant
// entry), each item shown only while its bonus runs.
//
// Content ("LeftView"): "fastProgressItem", "instantEntryItem" (objects) and their
// "fastProgressTime", "instantEntryTime" (Texts).

#include "platform/scene/Component.h"

namespace platform::ui {
class Text;
}

namespace Brimvale::UI {

class LeftView final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Update() override;

private:
    struct Item {
        platform::GameObject* object = nullptr;
        platform::ui::Text* timeText = nullptr;
    };
    static void ShowItem(const Item& item, float secondsLeft);

    Item fastProgressItem_;
    Item instantEntryItem_;
};

}  // namespace Brimvale::UI
