#pragma once
// The registry's lookups of queue-less spots. They return agents types, so they live here, above
// the sections, rather than in SectionsController. Non-section spots are the active
// NonSectionUsableObjective components of the loaded scenes, in hierarchy order; a lookup that
// finds nothing logs "NonSectionUsableObjective not found." and returns null.

#include <vector>

#include "agents/props/NonSectionUsableObjective.h"
#include "data/SectionType.h"

namespace Modules::Tessel {
class IUsableObjective;
}

namespace Brimvale {

struct UsableObjectiveQueries {
    static std::vector<Modules::Tessel::NonSectionUsableObjective*> NonSectionUsableObjectives();
    // The first spot of the type.
    static Modules::Tessel::NonSectionUsableObjective* GetNonSectionUsableObjectiveByType(
        Modules::Tessel::NonUsableObjectiveType type);
    // A uniformly random spot of the type.
    static Modules::Tessel::NonSectionUsableObjective* GetRandomNonSectionUsableObjectiveByType(
        Modules::Tessel::NonUsableObjectiveType type);
    // A random queue-less spot of the first section of the type that offers them. No section
    // kind of this game does, so this logs "IUsableSection not found." and returns null.
    static Modules::Tessel::IUsableObjective* GetRandomUsableObjective(Data::SectionType type);
};

}  // namespace Brimvale
