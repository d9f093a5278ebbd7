#pragma once
// Shows a term of the language tables in the Text on the same object, with {0}, {1}, ...
// filled from its arguments, and shows it again whenever the language changes.
//
//   {"type": "LocalizedText", "term": "ExitGameQuestion"}
//   {"type": "LocalizedText", "term": "LevelNumber", "arguments": ["3"]}

#include <string>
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
    // Writes the text now.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    std::vector<std::string> arguments_;
};

}  // namespace platform::ui
