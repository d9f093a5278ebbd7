/*
 * Switches the visible parts of a client's item and ends one frame later. Run receives copies of
 * the configured item and group, so it needs only the client, which it touches before its single
 * wait.
 */
#include "agents/catalogue/ActivateClientAgentPartialItemAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ContentEnums.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

using Brimvale::Components::AgentItem;
using Brimvale::Components::PartialItemGroup;

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, AgentItem::ItemType item,
                      PartialItemGroup group) {
    if (group != PartialItemGroup::None) {
        client->SetPartialItemGroupActive(item, group, true);
    } else {
        // None is a request to clear the item, not a group that could be shown.
        client->SetAllPartialItemGroupsDisabled(item);
    }
    co_await platform::NextFrame();
}

}  // namespace

void ActivateClientAgentPartialItemAction::Configure(platform::FieldReader& fields) {
    ContentEnums::ReadItemType(fields, "itemType", itemType_);
    ContentEnums::ReadPartialItemGroup(fields, "partialItemGroup", partialItemGroup_);
}

platform::Routine ActivateClientAgentPartialItemAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, itemType_, partialItemGroup_);
}

}  // namespace Modules::Tessel::Actions
