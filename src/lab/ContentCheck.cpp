/*
 * Goes through a content folder and gathers what is wrong with it into one report. CheckContent
 * reads the build settings and the data library, builds every listed scene and every template into
 * a scratch scene, then compares the data records with the templates they name. Most steps run
 * inside its record helper, which turns an exception into an error line so that the next step
 * still runs. Terms are collected along the way and compared with the language tables last, when
 * the list is complete. The library being checked stands in as the shared one meanwhile, and the
 * previous one is put back before returning.
 */
#include "lab/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "agents/ProgressableObjective.h"
#include "data/BonusFloatVariableData.h"
#include "data/DataLibrary.h"
#include "data/EpicUpgradeData.h"
#include "data/SectionData.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "lab/GameHost.h"
#include "platform/codec/Base64.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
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
    // Resolved only after all objects are built, because an object may refer to one that comes
    // later in the list. A failure is thrown to the caller, which records it.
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
        // Index 3 must be Level_1 and index 5 Level_3. LevelController makes the same names out of
        // the resort index and leaves out the same three scenes, so a gap or a swap here would
        // make it ask for the wrong scene.
        const std::string expected = "Level_" + std::to_string(i - 2);
        if (build.scenes[i] != expected) {
            report.errors.push_back("build.json: field 'scenes[" + std::to_string(i) +
                                    "]': expected \"" + expected + "\", found \"" +
                                    build.scenes[i] + "\"");
        }
    }
}

// The legacy save decoder's key and IV: both or neither, 32 and 16 bytes of Base64.
void CheckLegacySaveKey(const platform::BuildSettings& build, ContentReport& report) {
    const std::string& key = build.Get("legacySaveKey");
    const std::string& iv = build.Get("legacySaveIV");
    if (key.empty() && iv.empty()) {
        return;  // a build that never shipped the legacy format
    }
    // Reached when at least one of the two is set. Both then go through the same test, so each can
    // add its own error.
    const struct {
        const char* name;
        const std::string& text;
        size_t bytes;
    } settings[] = {{"legacySaveKey", key, 32}, {"legacySaveIV", iv, 16}};
    for (const auto& setting : settings) {
        const auto decoded = platform::codec::Base64Decode(setting.text);
        // The length is that of the decoded bytes, not of the text: 32 bytes take 44 characters in
        // Base64.
        if (!decoded || decoded->size() != setting.bytes) {
            report.errors.push_back("build.json: field 'settings." + std::string(setting.name) +
                                    "': must be " + std::to_string(setting.bytes) +
                                    " bytes in Base64 (the legacy saves' " +
                                    (setting.bytes == 32 ? "key" : "IV") + ")");
        }
    }
}

std::string RecordField(const Data::DataLibrary& data, const Data::DataRecord& record,
                        const std::string& field) {
    return data.FileOf(record) + ": record '" + record.name + "': field '" + field + "'";
}

// The stand spots of a model template (inactive ones too); -1 when it cannot be built, which
// the template check reports on its own.
class StandSpots {
public:
    // Keeps references only, so the engine and the scratch scene must outlive this object.
    StandSpots(platform::Engine& engine, platform::Scene& scratch)
        : engine_(engine), scratch_(scratch) {}

    int Of(const std::string& model) {
        // Several milestones and sections can name the same model. Each is built once and its
        // answer kept, a failed build's -1 included.
        const auto known = counts_.find(model);
        if (known != counts_.end()) {
            return known->second;
        }
        int count = -1;
        try {
            platform::SceneBuilder builder(engine_, scratch_, "templates/" + model + ".json");
            // Built from an object that does nothing but name the template. The result stays in
            // the scratch scene; nothing here removes it.
            platform::GameObject& built = builder.Build({{"template", model}}, nullptr);
            builder.ResolveReferences();
            count = static_cast<int>(
                built.GetComponentsInChildren<Modules::Tessel::ProgressableObjective>(true).size());
        } catch (const std::exception&) {
            count = -1;
        }
        counts_.emplace(model, count);
        return count;
    }

private:
    platform::Engine& engine_;
    platform::Scene& scratch_;
    std::map<std::string, int> counts_;
};

// Each section has the tracks of its kind, and every model of its milestones has a spot for
// each stand the stands track can buy.
void CheckSections(const Data::DataLibrary& data, StandSpots& spots, ContentReport& report) {
    using namespace Data;
    for (const SectionData* section : data.All<SectionData>()) {
        const bool lifts = section->type == SectionType::Lifts;
        const std::string kind(lifts ? "lifts" : "attraction or entrance");
        // Only reports and lets the checks go on, so a section without several of its tracks gets
        // one error for each.
        auto need = [&](bool has, std::string_view track) {
            if (!has) {
                report.errors.push_back(RecordField(data, *section, "upgradeDatas") + ": a " +
                                        kind + " section needs an " + std::string(track) +
                                        " track");
            }
        };
        const auto* stands = section->GetUpgradeType<UpgradeStandsData>();
        need(stands != nullptr, UpgradeStandsData::kKind);
        // Stays null when the track that carries the milestones is missing; the comparison of
        // stands further down is then skipped.
        const std::vector<BonusData>* milestones = nullptr;
        if (lifts) {
            const auto* processing = section->GetUpgradeType<UpgradeLiftsProcessingData>();
            need(processing != nullptr, UpgradeLiftsProcessingData::kKind);
            need(section->GetUpgradeType<UpgradeLiftsQueueData>() != nullptr,
                 UpgradeLiftsQueueData::kKind);
            // For lifts the models come with the processing track, for the other sections with the
            // profit track.
            milestones = processing != nullptr ? &processing->bonusDatas : nullptr;
        } else {
            const auto* profit = section->GetUpgradeType<UpgradeProfitData>();
            need(profit != nullptr, UpgradeProfitData::kKind);
            need(section->GetUpgradeType<UpgradeProcessingData>() != nullptr,
                 UpgradeProcessingData::kKind);
            milestones = profit != nullptr ? &profit->bonusDatas : nullptr;
        }
        // The missing track has been reported by now, and without both sides there is nothing to
        // compare.
        if (stands == nullptr || milestones == nullptr) {
            continue;
        }
        size_t standsTrack = 0;
        // Finds the position of the track for the error text, such as upgradeDatas[2].maxStands.
        // The loop has no end test: it relies on stands pointing into this section's own list.
        while (section->upgradeDatas[standsTrack].get() != stands) {
            ++standsTrack;
        }
        const std::string field = "upgradeDatas[" + std::to_string(standsTrack) + "].maxStands";
        for (const BonusData& milestone : *milestones) {
            for (const std::string& model : milestone.sceneTemplates) {
                const int count = model.empty() ? -1 : spots.Of(model);
                // With maxStands 5, a model with 3 spots is an error and one with 5 or more
                // passes. A count of -1, from an empty name or a model that could not be built, is
                // left to the other checks.
                if (count >= 0 && count < stands->maxStands) {
                    report.errors.push_back(RecordField(data, *section, field) + ": " +
                                            std::to_string(stands->maxStands) +
                                            " stands, but the model '" + model + "' has " +
                                            std::to_string(count) + " stand spots");
                }
            }
        }
    }
}

// Every upgrade whose bonus the game reads has one, and those that take their bonus off a
// service time stop short of taking all of it.
void CheckEpicUpgrades(const Data::DataLibrary& data, ContentReport& report) {
    using Data::EpicUpgradeType;
    for (const Data::EpicUpgradeData* upgrade : data.All<Data::EpicUpgradeData>()) {
        const EpicUpgradeType type = upgrade->epicUpgradeType;
        // The bonus value of these four types is not looked at, so they may come without one.
        const bool ownedOnly = type == EpicUpgradeType::GuardianOfHell ||
                               type == EpicUpgradeType::OfflineManager ||
                               type == EpicUpgradeType::NoAds || type == EpicUpgradeType::None;
        if (ownedOnly) {
            continue;
        }
        const std::string name(Data::EpicUpgradeTypeName(type));
        if (upgrade->bonusValue == nullptr) {
            report.errors.push_back(RecordField(data, *upgrade, "bonusValue") + ": a " + name +
                                    " upgrade needs a bonus per level");
            // The test below reads bonusValue, so a missing one must end this upgrade's checks
            // here.
            continue;
        }
        const bool shortensService =
            type == EpicUpgradeType::StaffTraining || type == EpicUpgradeType::Manager;
        // A bonus of 0.25 with 3 levels takes off 0.75 and passes; with 4 levels it reaches 1 and
        // is refused. A negative maxLevel has its own test because its product would be below 1
        // and slip through.
        if (shortensService &&
            (upgrade->maxLevel < 0 ||
             upgrade->bonusValue->value * static_cast<float>(upgrade->maxLevel) >= 1.0f)) {
            report.errors.push_back(RecordField(data, *upgrade, "maxLevel") +
                                    ": the bonus per level times the highest level must stay "
                                    "below 1, or a " +
                                    name + " upgrade takes the whole service time away");
        }
    }
}

// Every term a LocalizedText of a scene or template shows, with where it is named.
void CollectTerms(const nlohmann::json& json, const std::string& file,
                  std::vector<std::pair<std::string, std::string>>& terms) {
    if (json.is_object()) {
        const auto type = json.find("type");
        const auto term = json.find("term");
        // Both keys must sit in the same object, and a term that is not a string is passed over.
        if (type != json.end() && *type == "LocalizedText" && term != json.end() &&
            term->is_string()) {
            terms.emplace_back(term->get<std::string>(), file + ": LocalizedText");
        }
    }
    // Arrays and objects are both walked, and for an object the loop visits its values, so a text
    // is found at any depth.
    if (json.is_structured()) {
        for (const auto& item : json) {
            CollectTerms(item, file, terms);
        }
    }
}

// Every button and toggle of the game clicks and vibrates: each carries ClickButtonAudio.
void CheckButtonsClick(const nlohmann::json& json, const std::string& file, ContentReport& report) {
    if (json.is_object()) {
        const auto components = json.find("components");
        if (components != json.end() && components->is_array()) {
            bool control = false, clicks = false;
            for (const auto& component : *components) {
                // A component that is not an object makes value() throw. The caller's record then
                // notes it and drops the remaining checks of that file.
                const std::string type = component.value("type", "");
                control = control || type == "Button" || type == "Toggle";
                clicks = clicks || type == "ClickButtonAudio";
            }
            // The sound component must be on the same object as the control; one on a child does
            // not count. An object with both a button and a toggle still gives a single error.
            if (control && !clicks) {
                report.errors.push_back(file + ": object '" + json.value("name", "") +
                                        "': a button without ClickButtonAudio (every button "
                                        "clicks and vibrates)");
            }
        }
    }
    if (json.is_structured()) {
        for (const auto& item : json) {
            CheckButtonsClick(item, file, report);
        }
    }
}

// Every term used must be in every language table, and the tables must hold the same terms.
void CheckTerms(platform::ContentLibrary& content,
                const std::vector<std::pair<std::string, std::string>>& used,
                ContentReport& report) {
    const platform::Localization tables(content);
    const std::vector<std::string> languages = tables.Languages();
    // The loops below only go over the tables that were found, so a missing table would go
    // unnoticed if these two were not asked for by name.
    for (const char* required : {"en", "de"}) {
        if (std::find(languages.begin(), languages.end(), required) == languages.end()) {
            report.errors.push_back(std::string("locale/") + required +
                                    ".json: the term table is missing");
        }
    }
    // A term used in several places is reported for each place and each language that lacks it.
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
            // Each table is held against all of them, so the order does not matter: a term only in
            // the German table is reported under that table, once for every other language.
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
    // An exception ends only the step it was thrown in. What that step had already added to the
    // report stays there.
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
        // If loading throws, build keeps its default state and the file is not counted, but the
        // later steps still run with that state.
        build = platform::BuildSettings::Load(content);
        ++report.filesChecked;
        CheckLevelNaming(build, report);
        CheckLegacySaveKey(build, report);
    });

    std::unique_ptr<Data::DataLibrary> data;
    record([&] {
        // Stays null when loading fails, and the checks that need the records are skipped further
        // down.
        data = Data::DataLibrary::Load(content);
        report.filesChecked += static_cast<int>(data->Files().size());
        report.errors.insert(report.errors.end(), data->BrokenDefaults().begin(),
                             data->BrokenDefaults().end());
        CheckEpicUpgrades(*data, report);
    });
    // Components may look up records through the shared library while they are built, so the one
    // under test has to be in place before the first scene or template.
    const Data::DataLibrary* previous = Data::DataLibrary::Shared();
    Data::DataLibrary::SetShared(data.get());

    platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    platform::Engine engine(registry, content,
                            std::make_unique<platform::SimulatedClocks>(0.0, 0.0));
    engine.scenes().SetBuildList(build.scenes);
    // All scenes and templates are built into this one scene, and none of the listed scenes is
    // opened as such.
    platform::Scene& scratch = *engine.scenes().CreateEmptyScene("ContentCheck");

    std::vector<std::pair<std::string, std::string>> terms;  // term, where it is used
    for (const std::string& name : build.scenes) {
        record([&] {
            const std::string file = "scenes/" + name + ".json";
            const nlohmann::json& scene = content.Json(file);
            // The order of the tests matters: indexing a const JSON object with a key it does not
            // have is not allowed, so the key is checked before its type.
            if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
                throw platform::ContentError(file + ": a scene needs an \"objects\" array");
            }
            ++report.filesChecked;
            // Collected before the objects are built, so a scene that fails to build still has its
            // terms checked.
            CollectTerms(scene, file, terms);
            CheckButtonsClick(scene, file, report);
            CheckObjects(engine, scratch, file, scene["objects"]);
        });
    }
    std::vector<std::filesystem::path> templates;
    // Iterating over a folder that does not exist would throw, and this part is not inside record.
    // Without the folder no template is checked here.
    if (std::filesystem::is_directory(contentRoot / "templates")) {
        for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "templates")) {
            if (entry.path().extension() == ".json") {
                templates.push_back(entry.path());
            }
        }
    }
    // The order in which a directory is listed is unspecified; sorting gives the same report on
    // every machine.
    std::sort(templates.begin(), templates.end());
    for (const auto& path : templates) {
        record([&] {
            ++report.filesChecked;
            const std::string name = path.stem().string();
            const std::string file = "templates/" + name + ".json";
            CollectTerms(content.Json(file), file, terms);
            CheckButtonsClick(content.Json(file), file, report);
            // The template is built the way a scene would use it, through an array holding one
            // object that names it.
            CheckObjects(engine, scratch, file, nlohmann::json::array({{{"template", name}}}));
        });
    }
    if (data) {
        for (const auto& reference : data->ReferencedTemplates(true)) {
            // An empty name is tested first, as it would otherwise be reported as a template that
            // does not exist.
            if (reference.name.empty()) {
                report.errors.push_back(reference.where + ": must name a template");
            } else if (!content.Exists("templates/" + reference.name + ".json")) {
                report.errors.push_back(reference.where + ": no template '" + reference.name + "'");
            }
        }
        // One instance serves all sections, so its stored counts are shared between them.
        StandSpots spots(engine, scratch);
        CheckSections(*data, spots, report);
        for (const auto& reference : data->ReferencedTerms()) {
            // The data records' terms join those of the scenes, each with the record it came from
            // as its place.
            terms.emplace_back(reference.name, reference.where);
        }
    }
    for (std::string_view term : platform::TermKey::All()) {
        // Terms used directly by code have no content file to point to, so they all get this fixed
        // text as their place.
        terms.emplace_back(std::string(term), "the game's code");
    }
    record([&] {
        CheckTerms(content, terms, report);
        report.filesChecked += 2;
    });
    // Has to happen before the function returns: data is destroyed then, and the shared pointer
    // would be left pointing at a library that is gone.
    Data::DataLibrary::SetShared(previous);
    return report;
}

}  // namespace Brimvale
