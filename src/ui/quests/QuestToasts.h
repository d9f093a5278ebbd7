#pragma once
// The content of the top bar's two quest notices: "quest completed" when the active quest is
// done (played once no view is open), and "new quest" when the tutorial hands the chain over.
// Each shows its headline over the active quest's title and description; the top view decides
// when to play them.

#include <string>

#include "meta/Quest.h"

namespace Brimvale::UI {

struct QuestToastContent {
    std::string headline;
    std::string title;
    std::string description;
};

struct QuestToasts {
    static constexpr const char* completedTerm = "QuestCompletedToast";
    static constexpr const char* newQuestTerm = "QuestNewToast";

    static QuestToastContent Completed(const Controllers::Gameplay::Quest& quest,
                                       const Controllers::Gameplay::TermLookup& localize);
    static QuestToastContent NewQuest(const Controllers::Gameplay::Quest& quest,
                                      const Controllers::Gameplay::TermLookup& localize);
};

}  // namespace Brimvale::UI
