#pragma once
// The price over a plot that is not bought yet: the section the plot belongs to (the plot is
// its child), at its buy price, in the player's notation. A section without a price (one bought
// by the tutorial for free) shows none.
//
// Content ("PlotPrice", on the plot's world canvas): "text" (Text).

#include "platform/scene/Component.h"

namespace platform::ui {
class Text;
}

namespace Brimvale::UI {

class PlotPrice final : public platform::Component {
public:
    static constexpr int checkFrames = 30;

    void Configure(platform::FieldReader& fields) override;
    void Refresh();

protected:
    void Start() override { Refresh(); }
    // The notation can change while the plot waits.
    void Update() override;

private:
    platform::ui::Text* text_ = nullptr;
};

}  // namespace Brimvale::UI
