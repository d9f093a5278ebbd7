#pragma once
// The exit confirmation and the back button's rule: the back button closes the most recent
// open view; with none open it asks whether to leave the game. Yes saves and quits, No stays.

#include "ui/views/BaseView.h"

namespace Brimvale::UI {

class ExitGameView final : public BaseView {
public:
    ExitGameView();
    void OnButtonYes();
    void OnButtonNo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonEscape();
};

}  // namespace Brimvale::UI
