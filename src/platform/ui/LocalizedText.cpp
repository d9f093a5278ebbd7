/*
 * Keeps the Text on the same object filled with a formatted language term. The setters and the
 * language listener all end in Apply, which writes only while the object is active. OnEnable
 * therefore applies once more, picking up whatever changed in the meantime.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Text.h"

namespace platform::ui {

void LocalizedText::Configure(FieldReader& fields) {
    fields.Field("term", term_);
    fields.Field("arguments", arguments_);
    fields.Field("prefix", prefix_);
    if (term_.empty()) {
        fields.Fail("term", "a localised text needs a term");
    }
}

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    Apply();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    Apply();
}

void LocalizedText::SetPrefix(std::string prefix) {
    prefix_ = std::move(prefix);
    Apply();
}

// Compares before copying, so repeated calls with equal values neither allocate new strings nor
// touch the Text; the single setters apply unconditionally.
void LocalizedText::Set(std::string_view term, const std::vector<std::string>& arguments,
                        std::string_view prefix) {
    if (term == term_ && arguments == arguments_ && prefix == prefix_) {
        return;
    }
    term_ = term;
    arguments_ = arguments;
    prefix_ = prefix;
    Apply();
}

void LocalizedText::Apply() {
    if (gameObject().activeInHierarchy()) {
        if (Text* text = gameObject().GetComponent<Text>()) {
            text->SetText(prefix_ + engine().Facility<Localization>().Format(term_, arguments_));
        }
    }
}

void LocalizedText::OnEnable() {
    // The callback captures this, so the listener, keyed by the same pointer, has to be removed in
    // OnDisable.
    engine().Facility<Localization>().AddListener(this, [this] { Apply(); });
    Apply();
}

void LocalizedText::OnDisable() {
    if (Localization* localization = engine().FindFacility<Localization>()) {
        localization->RemoveListener(this);
    }
}

}  // namespace platform::ui
