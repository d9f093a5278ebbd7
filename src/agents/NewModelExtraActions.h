#pragma once
// Sits on a spot of a section's level model. When a profit upgrade replaces the model while the
// old spot at the same stand still serves a client, Continue hands that client over: the
// change-model actions start on it at once and the stop-use actions when its service on the old
// spot completes. It then disarms itself until the next hand-over.
//
// Content: "onChangeModelExtraActions", "onStopUseExtraActions": ids of objects with a
// BehaviourAction.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ClientAgent;

namespace Modules::Tessel {

class BehaviourAction;
class ProgressableObjective;

class NewModelExtraActions : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    void Continue(ProgressableObjective* processingObjective);
    void OnProgressCompleted();

    ProgressableObjective* ProcessingObjective() const { return processingObjective_.Get(); }
    ClientAgent* Agent() const { return agent_.Get(); }
    void SetOnChangeModelExtraActions(std::vector<BehaviourAction*> actions) {
        onChangeModelExtraActions_ = std::move(actions);
    }
    void SetOnStopUseExtraActions(std::vector<BehaviourAction*> actions) {
        onStopUseExtraActions_ = std::move(actions);
    }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::vector<BehaviourAction*> onChangeModelExtraActions_;
    std::vector<BehaviourAction*> onStopUseExtraActions_;
    platform::Ref<ProgressableObjective> processingObjective_;
    platform::Ref<ClientAgent> agent_;
    int listenerToken_ = 0;
};

}  // namespace Modules::Tessel
