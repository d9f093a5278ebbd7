/*
 * Loads one term table per language and answers text lookups from the current one. The tables are
 * filled only by the constructors and stay put afterwards, so Get can hand out references.
 * SetLanguage switches the table that Get reads and then calls the listeners, which therefore
 * already read the new texts. Format combines Get with FormatPattern, and LanguageFromEnvironment
 * reduces the locale variables to a language name.
 */
#include "platform/locale/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"

namespace platform {

Localization::Localization(Engine& engine) {
    Load(engine.content());
}

Localization::Localization(ContentLibrary& content) {
    Load(content);
}

void Localization::Load(ContentLibrary& content) {
    const std::filesystem::path folder = content.root() / "locale";
    // A missing folder is not an error: there are then no tables, SetLanguage returns false and
    // Get shows the terms themselves.
    if (!std::filesystem::is_directory(folder)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the first reported error the same on every
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = "locale/" + path.filename().string();
        const nlohmann::json& json = content.Json(file);
        if (!json.is_object()) {
            throw ContentError(file + ": a term table is one object of term -> text");
        }
        // locale/de.json fills the table `de`.
        Table& table = tables_[path.stem().string()];
        for (const auto& [term, text] : json.items()) {
            if (!text.is_string()) {
                throw ContentError(file + ": term '" + term + "': expected a text");
            }
            table.emplace(term, text.get<std::string>());
        }
    }
}

bool Localization::SetLanguage(std::string_view language) {
    if (tables_.find(language) == tables_.end()) {
        return false;
    }
    if (language_ == language) {
        return true;
    }
    language_ = std::string(language);
    // Copies: a listener may add or remove listeners (a text enabling another).
    const auto listeners = listeners_;
    for (const auto& [key, listener] : listeners) {
        listener();
    }
    return true;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) {
        names.push_back(name);
    }
    return names;
}

bool Localization::Has(std::string_view term) const {
    return HasIn(language_, term);
}

bool Localization::HasIn(std::string_view language, std::string_view term) const {
    const auto table = tables_.find(language);
    return table != tables_.end() && table->second.find(term) != table->second.end();
}

const std::string& Localization::Get(std::string_view term) const {
    if (const auto table = tables_.find(language_); table != tables_.end()) {
        if (const auto found = table->second.find(term); found != table->second.end()) {
            return found->second;
        }
    }
    // Kept in a map, so the returned reference stays valid and a repeated miss does not warn
    // again. The map is shared by all languages: a term missing in two of them warns once. An
    // empty term gives an empty text without a warning.
    auto [entry, added] = missing_.emplace(std::string(term), std::string(term));
    if (added && !term.empty()) {
        log::Warning("No text for the term '{}' in the '{}' table", term, language_);
    }
    return entry->second;
}

std::string Localization::Format(std::string_view term,
                                 std::span<const std::string> arguments) const {
    return FormatPattern(Get(term), arguments);
}

void Localization::AddListener(const void* key, std::function<void()> listener) {
    listeners_.emplace_back(key, std::move(listener));
}

void Localization::RemoveListener(const void* key) {
    // AddListener allows several entries under one key; they all go at once.
    std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

std::string FormatPattern(std::string_view pattern, std::span<const std::string> arguments) {
    std::string result;
    result.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are handled first, so "{{0}}" gives the text "{0}" and not an argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i + 1);
            size_t index = 0;
            bool digits = close != std::string_view::npos && close > i + 1;
            for (size_t k = i + 1; digits && k < close; ++k) {
                // At most three digits are accepted, which keeps a usable `index` below 1000 and
                // free of overflow.
                digits = pattern[k] >= '0' && pattern[k] <= '9' && k - i < 4;
                index = index * 10 + static_cast<size_t>(pattern[k] - '0');
            }
            if (digits && index < arguments.size()) {
                // The argument is not scanned again, so braces inside it stay as they are.
                result += arguments[index];
                i = close;
                continue;
            }
        }
        // A rejected "{" is copied alone and the scan goes on, so "{x}" comes out unchanged.
        result += c;
    }
    return result;
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL "C"
        // gives "en" even when LANG is "de_DE.UTF-8".
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("de") ? "de" : "en";
        }
    }
    return "en";
}

std::string LanguageFromEnvironment() {
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace platform
