/*
 * Checks that all four references are present, then fills the texts and starts the sequence for
 * each notice.
 */
#include "ui/quests/QuestToastItem.h"

#include "platform/scene/FieldReader.h"
#include "platform/ui/Text.h"
#include "tutorial/flow/BaseFlowAction.h"

namespace Brimvale::UI {

void QuestToastItem::Configure(platform::FieldReader& fields) {
    // Play uses these pointers with no null check, so an absent field is reported here, at
    // configuration time.
    for (const char* name : {"headline", "title", "description", "sequence"}) {
        if (!fields.Has(name)) {
            fields.Fail(name, "a quest notice needs it");
        }
    }
    fields.Reference("headline", headline_);
    fields.Reference("title", title_);
    fields.Reference("description", description_);
    fields.Reference("sequence", sequence_);
}

void QuestToastItem::Play(const QuestToastContent& content) {
    shown_ = content;
    headline_->SetText(content.headline);
    title_->SetText(content.title);
    description_->SetText(content.description);
    // Reset first, so that a sequence played before starts again from its beginning.
    sequence_->ResetAction();
    sequence_->Play();
}

}  // namespace Brimvale::UI
