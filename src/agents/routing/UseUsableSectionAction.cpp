/*
 * Turns a section type's name from content into an enum value and, when run, asks the queries for
 * a spot of that type to use for the client.
 */
#include "agents/routing/UseUsableSectionAction.h"

#include <string>

#include "agents/ClientAgent.h"
#include "agents/IUsableObjective.h"
#include "agents/routing/UsableObjectiveQueries.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

void UseUsableSectionAction::Configure(platform::FieldReader& fields) {
    if (!fields.Has("sectionType")) {
        // Leaving the field out keeps the present type, None by default.
        return;
    }
    std::string name;
    fields.Field("sectionType", name);
    const auto type = Brimvale::Data::SectionTypeFromName(name);
    if (!type) {
        fields.Fail("sectionType", "'" + name + "' is not a section type");
    }
    sectionType_ = *type;
}

namespace {

platform::Routine UseRandom(platform::Ref<ClientAgent> client, Brimvale::Data::SectionType type) {
    if (ClientAgent* agent = client.Get()) {
        // A null spot is passed over without a stuck report, and the routine still completes.
        if (IUsableObjective* spot =
                Brimvale::UsableObjectiveQueries::GetRandomUsableObjective(type)) {
            spot->Use(*agent, nullptr);
        }
    }
    co_await platform::NextFrame();
}

}  // namespace

platform::Routine UseUsableSectionAction::GetActionEnumerator(ClientAgent& agent) {
    return UseRandom(&agent, sectionType_);
}

}  // namespace Modules::Tessel::Actions
