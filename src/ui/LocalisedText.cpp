/*
 * Compares the component's term and arguments with the wanted text and sets both as soon as either
 * differs; a null component is skipped.
 */
#include "ui/LocalisedText.h"

#include "platform/ui/LocalizedText.h"

namespace Brimvale::UI {

void ShowIn(platform::ui::LocalizedText* target, const LocalisedText& text) {
    if (target != nullptr &&
        (target->term() != text.term || target->arguments() != text.arguments)) {
        target->SetArguments(text.arguments);
        target->SetTerm(text.term);
    }
}

}  // namespace Brimvale::UI
