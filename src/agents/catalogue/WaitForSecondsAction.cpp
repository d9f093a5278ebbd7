/*
 * Configure stores the delay, and GetActionEnumerator returns a coroutine that holds its own copy
 * of it, so the wait uses neither action nor agent.
 */
#include "agents/catalogue/WaitForSecondsAction.h"

#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(float seconds) {
    co_await platform::WaitForSeconds(seconds);
}

}  // namespace

void WaitForSecondsAction::Configure(platform::FieldReader& fields) {
    fields.Field("time", time_);
}

platform::Routine WaitForSecondsAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(time_);
}

}  // namespace Modules::Tessel::Actions
