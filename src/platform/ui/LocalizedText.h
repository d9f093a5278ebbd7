#pragma once
// Shows a term of the language tables in the Text on the same object, with {0}, {1}, ...
// filled from its arguments and an optional rich-text prefix (an icon tag) before it, and shows
// it again whenever the language changes.
//
//   {"type": "LocalizedText", "term": "ExitGameQuestion"}
//   {"type": "LocalizedText", "term": "LevelNumber", "arguments": ["3"], "prefix": "<sprite=7>"}

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiComponent.h"

namespace platform::ui {

class LocalizedText final : public UiComponent {
public:
    void Configure(FieldReader& fields) override;

    const std::string& term() const { return term_; }
    void SetTerm(std::string term);
    const std::vector<std::string>& arguments() const { return arguments_; }
    void SetArguments(std::vector<std::string> arguments);
    const std::string& prefix() const { return prefix_; }
    void SetPrefix(std::string prefix);
    // All three at once, written only when something differs (views set them every frame).
    void Set(std::string_view term, const std::vector<std::string>& arguments,
             std::string_view prefix);
    // Writes the text now.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    std::vector<std::string> arguments_;
    std::string prefix_;
};

}  // namespace platform::ui
