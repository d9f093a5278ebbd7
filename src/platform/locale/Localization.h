#pragma once
// The term tables of the game's languages (content/locale/<language>.json, flat objects of
// term -> text) and the language texts are shown in. Switching the language tells every
// listener at once, so what is on screen changes live.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Engine.h"

namespace platform {

class ContentLibrary;

class Localization final : public EngineFacility {
public:
    static constexpr std::string_view kDefaultLanguage = "en";

    // Reads every table below content/locale. Throws ContentError naming the file and the term
    // on a table that is not a flat object of texts.
    explicit Localization(Engine& engine);
    explicit Localization(ContentLibrary& content);

    const std::string& language() const { return language_; }
    // False (and nothing changes) for a language without a table.
    bool SetLanguage(std::string_view language);
    // The language the device asks for, which the game's "system" language follows (the host
    // sets it; English until then).
    const std::string& systemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string_view language) { systemLanguage_ = language; }
    std::vector<std::string> Languages() const;

    bool Has(std::string_view term) const;
    bool HasIn(std::string_view language, std::string_view term) const;
    // The text of the term in the current language. A term the table lacks shows as the term
    // itself, with one warning per term, so a gap is visible but never blank.
    const std::string& Get(std::string_view term) const;
    // The text of the term with {0}, {1}, ... replaced by the arguments.
    std::string Format(std::string_view term, std::span<const std::string> arguments) const;

    // Called after every change of language; the key removes it again.
    void AddListener(const void* key, std::function<void()> listener);
    void RemoveListener(const void* key);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    void Load(ContentLibrary& content);

    std::map<std::string, Table, std::less<>> tables_;
    std::string language_{kDefaultLanguage};
    std::string systemLanguage_{kDefaultLanguage};
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
    mutable std::map<std::string, std::string, std::less<>> missing_;
};

// "{0} of {1}" with the arguments put in. "{{" and "}}" stand for braces; a placeholder
// without an argument stays as written.
std::string FormatPattern(std::string_view pattern, std::span<const std::string> arguments);

// The language the device asks for: the first set of LC_ALL, LC_MESSAGES and LANG; German
// when it starts with "de", English otherwise.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);
std::string LanguageFromEnvironment();

}  // namespace platform
