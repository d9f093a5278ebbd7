/*
 * Builds the texts of a quest notice: both public functions go through Toast and differ only in
 * the headline term they pass.
 */
#include "ui/quests/QuestToasts.h"

#include "data/QuestData.h"
#include "platform/locale/TermKey.h"

namespace Brimvale::UI {
namespace {

// Headlines the code looks up; declared so the content check finds them.
const platform::TermKey kCompletedTerm{QuestToasts::completedTerm};
const platform::TermKey kNewQuestTerm{QuestToasts::newQuestTerm};

// Headline and title are terms put through the lookup, while the quest gets the lookup itself to
// make its description. The values fill QuestToastContent by position, so their order must follow
// the struct's fields.
QuestToastContent Toast(const char* headline, const Controllers::Gameplay::Quest& quest,
                        const Controllers::Gameplay::TermLookup& localize) {
    return {localize(headline), localize(quest.QuestData().title), quest.GetDescription(localize)};
}

}  // namespace

QuestToastContent QuestToasts::Completed(const Controllers::Gameplay::Quest& quest,
                                         const Controllers::Gameplay::TermLookup& localize) {
    return Toast(completedTerm, quest, localize);
}

QuestToastContent QuestToasts::NewQuest(const Controllers::Gameplay::Quest& quest,
                                        const Controllers::Gameplay::TermLookup& localize) {
    return Toast(newQuestTerm, quest, localize);
}

}  // namespace Brimvale::UI
