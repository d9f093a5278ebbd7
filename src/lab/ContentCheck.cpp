#include "lab/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/DataLibrary.h"
#include "lab/GameHost.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "ui/GameComponents.h"

namespace Brimvale {
namespace {

// Builds a description and resolves its references without waking a single component.
void CheckObjects(platform::Engine& engine, platform::Scene& scene, const std::string& file,
                  const nlohmann::json& objects) {
    platform::SceneBuilder builder(engine, scene, file);
    for (const auto& object : objects) {
        builder.Build(object, nullptr);
    }
    builder.ResolveReferences();
}

void CheckLevelNaming(const platform::BuildSettings& build, ContentReport& report) {
    // Three scenes that are not levels, then Level_1, Level_2, ... in order.
    if (build.scenes.size() < 4) {
        report.errors.push_back(
            "build.json: field 'scenes': the build needs the start, loading and set-up scenes and "
            "at least one level");
        return;
    }
    for (size_t i = 3; i < build.scenes.size(); ++i) {
        const std::string expected = "Level_" + std::to_string(i - 2);
        if (build.scenes[i] != expected) {
            report.errors.push_back("build.json: field 'scenes[" + std::to_string(i) +
                                    "]': expected \"" + expected + "\", found \"" +
                                    build.scenes[i] + "\"");
        }
    }
}

// Every term a LocalizedText of a scene or template shows, with where it is named.
void CollectTerms(const nlohmann::json& json, const std::string& file,
                  std::vector<std::pair<std::string, std::string>>& terms) {
    if (json.is_object()) {
        const auto type = json.find("type");
        const auto term = json.find("term");
        if (type != json.end() && *type == "LocalizedText" && term != json.end() &&
            term->is_string()) {
            terms.emplace_back(term->get<std::string>(), file + ": LocalizedText");
        }
    }
    if (json.is_structured()) {
        for (const auto& item : json) {
            CollectTerms(item, file, terms);
        }
    }
}

// Every term used must be in every language table, and the tables must hold the same terms.
void CheckTerms(platform::ContentLibrary& content,
                const std::vector<std::pair<std::string, std::string>>& used,
                ContentReport& report) {
    const platform::Localization tables(content);
    const std::vector<std::string> languages = tables.Languages();
    for (const char* required : {"en", "de"}) {
        if (std::find(languages.begin(), languages.end(), required) == languages.end()) {
            report.errors.push_back(std::string("locale/") + required +
                                    ".json: the term table is missing");
        }
    }
    for (const auto& [term, where] : used) {
        for (const std::string& language : languages) {
            if (!tables.HasIn(language, term)) {
                report.errors.push_back(where + ": term '" + term + "' is missing from locale/" +
                                        language + ".json");
            }
        }
    }
    for (const std::string& language : languages) {
        const nlohmann::json& table = content.Json("locale/" + language + ".json");
        for (const auto& [term, text] : table.items()) {
            for (const std::string& other : languages) {
                if (!tables.HasIn(other, term)) {
                    report.errors.push_back("locale/" + language + ".json: term '" + term +
                                            "' has no text in locale/" + other + ".json");
                }
            }
        }
    }
}

}  // namespace

ContentReport CheckContent(const std::filesystem::path& contentRoot) {
    ContentReport report;
    platform::ContentLibrary content(contentRoot);
    auto record = [&](auto&& check) {
        try {
            check();
        } catch (const platform::ContentError& error) {
            report.errors.emplace_back(error.what());
        } catch (const std::exception& error) {
            report.errors.emplace_back(error.what());
        }
    };

    platform::BuildSettings build;
    record([&] {
        build = platform::BuildSettings::Load(content);
        ++report.filesChecked;
        CheckLevelNaming(build, report);
    });

    std::unique_ptr<Data::DataLibrary> data;
    record([&] {
        data = Data::DataLibrary::Load(content);
        report.filesChecked += static_cast<int>(data->Files().size());
    });
    const Data::DataLibrary* previous = Data::DataLibrary::Shared();
    Data::DataLibrary::SetShared(data.get());

    platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    platform::Engine engine(registry, content,
                            std::make_unique<platform::SimulatedClocks>(0.0, 0.0));
    engine.scenes().SetBuildList(build.scenes);
    platform::Scene& scratch = *engine.scenes().CreateEmptyScene("ContentCheck");

    std::vector<std::pair<std::string, std::string>> terms;  // term, where it is used
    for (const std::string& name : build.scenes) {
        record([&] {
            const std::string file = "scenes/" + name + ".json";
            const nlohmann::json& scene = content.Json(file);
            if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
                throw platform::ContentError(file + ": a scene needs an \"objects\" array");
            }
            ++report.filesChecked;
            CollectTerms(scene, file, terms);
            CheckObjects(engine, scratch, file, scene["objects"]);
        });
    }
    std::vector<std::filesystem::path> templates;
    if (std::filesystem::is_directory(contentRoot / "templates")) {
        for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "templates")) {
            if (entry.path().extension() == ".json") {
                templates.push_back(entry.path());
            }
        }
    }
    std::sort(templates.begin(), templates.end());
    for (const auto& path : templates) {
        record([&] {
            ++report.filesChecked;
            const std::string name = path.stem().string();
            CollectTerms(content.Json("templates/" + name + ".json"), "templates/" + name + ".json",
                         terms);
            CheckObjects(engine, scratch, "templates/" + name + ".json",
                         nlohmann::json::array({{{"template", name}}}));
        });
    }
    if (data) {
        for (const auto& reference : data->ReferencedTemplates()) {
            if (!content.Exists("templates/" + reference.name + ".json")) {
                report.errors.push_back(reference.where + ": no template '" + reference.name + "'");
            }
        }
    }
    if (data) {
        for (const auto& reference : data->ReferencedTerms()) {
            terms.emplace_back(reference.name, reference.where);
        }
    }
    for (std::string_view term : platform::TermKey::All()) {
        terms.emplace_back(std::string(term), "the game's code");
    }
    record([&] {
        CheckTerms(content, terms, report);
        report.filesChecked += 2;
    });
    Data::DataLibrary::SetShared(previous);
    return report;
}

}  // namespace Brimvale
