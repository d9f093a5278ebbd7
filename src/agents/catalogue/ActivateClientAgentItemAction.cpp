/*
 * Shows an item on a client around an animation, in an order set by flags. GetActionEnumerator
 * copies the configured fields into a Use, so the running routine reads nothing from the action
 * itself. Run holds the client through a Ref and checks it again after the animation waits,
 * because the client can be destroyed during them.
 */
#include "agents/catalogue/ActivateClientAgentItemAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/catalogue/ContentEnums.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

using Brimvale::Components::AgentItem;

namespace {

struct Use {
    AgentItem::ItemType item = AgentItem::ItemType::None;
    std::string state;
    bool waitForFinish = true;
    bool hideAfter = true;
    bool showAfter = false;
};

platform::Routine Run(platform::Ref<ClientAgent> client, Use use) {
    if (!use.showAfter) {
        client->SetCurrentActiveItem(use.item);
    }
    if (use.state.empty()) {
        co_await platform::NextFrame();
        co_return;
    }
    ActionSupport::CrossFade(*client, use.state);
    if (use.waitForFinish) {
        const platform::Ref<platform::Animator> animator(client->ClientAnimator());
        // The start has to be awaited first: until the cross-fade has made the state current, the
        // wait for its stop would end at once.
        co_await ActionSupport::WaitForStateToStart(animator, use.state);
        co_await ActionSupport::WaitForStateToStop(animator, use.state);
    }
    if (!client) {
        co_return;
    }
    if (use.showAfter) {
        client->SetCurrentActiveItem(use.item);
    }
    // There is no wait between showing a deferred item and this step, so such an item stays
    // visible only when hideAfter is false.
    if (use.hideAfter) {
        client->SetCurrentActiveItem(AgentItem::ItemType::None);
    }
    co_await platform::NextFrame();
}

}  // namespace

void ActivateClientAgentItemAction::Configure(platform::FieldReader& fields) {
    ContentEnums::ReadItemType(fields, "itemType", itemType_);
    fields.Field("animatorStateName", animatorStateName_);
    fields.Field("waitForFinishAnimation", waitForFinishAnimation_);
    fields.Field("hideAfterAnimation", hideAfterAnimation_);
    fields.Field("activateItemAfterAnimation", activateItemAfterAnimation_);
}

platform::Routine ActivateClientAgentItemAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, Use{itemType_, animatorStateName_, waitForFinishAnimation_,
                           hideAfterAnimation_, activateItemAfterAnimation_});
}

}  // namespace Modules::Tessel::Actions
