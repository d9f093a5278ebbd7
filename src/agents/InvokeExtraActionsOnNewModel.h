#pragma once
// Sits on a spot of a section's level model. On the first profit upgrade of its own section that
// retires its model while its stand still serves a client there, it hands that client to the
// NewModelExtraActions of the new model's spot at the same stand. It acts at most once.

#include <any>

#include "platform/scene/Component.h"

namespace Modules::Tessel {
class ProgressableObjective;
}

class InvokeExtraActionsOnNewModel : public platform::Component {
public:
    bool IsInvoked() const { return isInvoked_; }
    void OnSectionProfitUpgraded(const std::any& payload);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Modules::Tessel::ProgressableObjective* thisProgressable_ = nullptr;
    bool isInvoked_ = false;
    bool listening_ = false;
};
