#include "lab/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/DataLibrary.h"
#include "lab/GameHost.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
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

    for (const std::string& name : build.scenes) {
        record([&] {
            const std::string file = "scenes/" + name + ".json";
            const nlohmann::json& scene = content.Json(file);
            if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
                throw platform::ContentError(file + ": a scene needs an \"objects\" array");
            }
            ++report.filesChecked;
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
    Data::DataLibrary::SetShared(previous);
    return report;
}

}  // namespace Brimvale
