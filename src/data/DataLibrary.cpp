/*
 * Loads the JSON files of the content's data folder into typed records and finds them again by
 * name or Guid. Load sorts the file names and gives each document to a Loader, which picks a
 * loading function by record kind, then builds, checks and stores the records. References wait in
 * a shared pending list until the last file is read, because a record may name one from a later
 * file. The library owns the records, and the lookups hand out plain pointers that last as long as
 * it does.
 */
#include "data/DataLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <type_traits>

#include "data/BonusFloatVariableData.h"
#include "data/BoosterData.h"
#include "data/BoosterDataCollection.h"
#include "data/ClientsData.h"
#include "data/DemonsSpawnerData.h"
#include "data/EpicUpgradeData.h"
#include "data/EpicUpgradeDataAd.h"
#include "data/EpicUpgradeDataCollection.h"
#include "data/EpicUpgradeDataManager.h"
#include "data/GlobalSettingsData.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "data/MeteorData.h"
#include "data/QuestButtonInfoAction.h"
#include "data/QuestData.h"
#include "data/QuestDataCollection.h"
#include "data/RecordReader.h"
#include "data/SectionData.h"
#include "data/StringVariableData.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Data {
namespace {

// Not owned: whoever sets it must keep that library alive until another one or null is set.
const DataLibrary* sharedLibrary = nullptr;

// The records of one kind, or of one base kind, with two indexes into them.
template <class T>
struct Store {
    // Owns the records. Each has its own allocation, so the pointers in the maps stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<T>> records;
    // std::less<> lets a string_view be looked up without building a string first.
    std::map<std::string, const T*, std::less<>> byName;
    // Stays empty for kinds that are not Guid records.
    std::map<std::string, const T*, std::less<>> byGuid;
};

}  // namespace

// Holds one store per kind that lookups can ask for. Kinds loaded under a base have no store of
// their own.
struct DataLibrary::Records {
    std::tuple<Store<SectionData>, Store<LevelData>, Store<LevelDataCollection>, Store<ClientsData>,
               Store<DemonsSpawnerData>, Store<MeteorData>, Store<GlobalSettingsData>,
               Store<BonusFloatVariableData>, Store<StringVariableData>, Store<EpicUpgradeData>,
               Store<EpicUpgradeDataCollection>, Store<BoosterData>, Store<BoosterDataCollection>,
               Store<BaseQuestData>, Store<QuestDataCollection>, Store<QuestButtonInfoAction>>
        stores;
    // Keyed by the address of the record, so names that repeat across kinds don't clash.
    std::map<const DataRecord*, std::string> files;

    template <class T>
    Store<T>& Of() {
        // Chosen by type at compile time: a type that has no store in the tuple, or has two,
        // doesn't compile.
        return std::get<Store<T>>(stores);
    }
    template <class T>
    const Store<T>& Of() const {
        return std::get<Store<T>>(stores);
    }
};

// Reads the files into a library; references are resolved once every file is read.
class Loader {
public:
    explicit Loader(DataLibrary& library) : library_(library) {}

    void LoadFile(const std::string& file, const nlohmann::json& document);

    void ResolveReferences() {
        for (const auto& resolve : pending_.deferred) {
            // The callbacks can look up records from any file, because Load calls this after its
            // last LoadFile.
            resolve();
        }
        pending_.deferred.clear();
    }
    // Moves the list out, so it is meant to be taken once, when loading is done.
    std::vector<std::string> TakeBrokenDefaults() { return std::move(pending_.brokenDefaults); }

private:
    using KindLoader = void (Loader::*)(const std::string&, const nlohmann::json&);
    static const std::pair<std::string_view, KindLoader> kKinds[];

    // Records of kind T kept in the store of Stored, a base of T that lookups see them as.
    template <class T, class Stored = T>
    void LoadKind(const std::string& file, const nlohmann::json& records) {
        const std::string kind(T::kKind);
        if (!records.is_array()) {
            throw platform::ContentError(file + ": kind '" + kind +
                                         "': expected an array of records, found " +
                                         records.type_name());
        }
        Store<Stored>& store = library_.records_->Of<Stored>();
        for (size_t i = 0; i < records.size(); ++i) {
            const nlohmann::json& entry = records[i];
            // Messages use the position until a usable name is found: the third section is
            // "SectionData[2]".
            std::string label = kind + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                throw platform::ContentError(file + ": record '" + label +
                                             "': expected an object, found " + entry.type_name());
            }
            // The name is looked up by hand because the reader needs its label when it is built. A
            // name that is absent, empty or not a string keeps the position as label, and the
            // checks below deal with it.
            if (auto name = entry.find("name");
                name != entry.end() && name->is_string() && !name->get<std::string>().empty()) {
                label = name->get<std::string>();
            }
            auto record = std::make_unique<T>();
            RecordReader reader(entry, file, label, library_, pending_);
            if (!reader.Has("name")) {
                reader.Fail("name", "missing: every record has a name");
            }
            reader.Field("name", record->name);
            if (record->name.empty()) {
                reader.Fail("name", "must not be empty");
            }
            // Names are unique per store, not per JSON kind: an EpicUpgradeDataAd can't share a
            // name with an EpicUpgradeData, but a section and a level can share one.
            if (store.byName.count(record->name) != 0) {
                reader.Fail("name",
                            "another " + std::string(Stored::kKind) + " record has this name (in " +
                                library_.records_->files.at(store.byName.at(record->name)) + ")");
            }
            // Decided at compile time, so that kinds without a Guid member compile too.
            if constexpr (std::is_base_of_v<GuidRecord, T>) {
                ReadGuid(reader, *record);
            }
            record->Read(reader);
            reader.Finish();

            // Indexed only after the record has been read, so a record whose reading throws never
            // gets into the maps. The lines up to the push_back use record.get() and must stay
            // before the move, which leaves record null; the object itself keeps its address.
            store.byName.emplace(record->name, record.get());
            if constexpr (std::is_base_of_v<GuidRecord, T>) {
                store.byGuid.emplace(record->Guid, record.get());
            }
            // The duplicate name check above uses at() on this map, so a record in byName must
            // have an entry here too.
            library_.records_->files.emplace(record.get(), file);
            store.records.push_back(std::move(record));
        }
    }

    // Guids are unique across every kind: they are keys of one saved document.
    void ReadGuid(RecordReader& reader, GuidRecord& record) {
        if (!reader.Has("Guid")) {
            reader.Fail("Guid", "missing: this record kind needs a stable Guid");
        }
        reader.Field("Guid", record.Guid);
        if (record.Guid.empty()) {
            reader.Fail("Guid", "must not be empty");
        }
        // Text for a later clash: it tells where the Guid was first used.
        const std::string owner = reader.file() + ": record '" + reader.record() + "'";
        // emplace leaves an existing entry alone, so on a clash found->second still describes the
        // first owner. The map belongs to the Loader, not to a store, which is how it covers all
        // kinds and files of one load.
        if (auto [found, added] = guidOwners_.emplace(record.Guid, owner); !added) {
            reader.Fail("Guid", "'" + record.Guid + "' is also the Guid of " + found->second);
        }
    }

    DataLibrary& library_;
    RecordReader::Pending pending_;
    std::map<std::string, std::string> guidOwners_;
};

// Pairs the kind names used as JSON keys with their loading functions. A second template argument
// names the base whose store takes the records, so the quest kinds are all found as BaseQuestData,
// which has no row of its own. A new kind needs a row here; if it doesn't go under an existing
// base, it also needs a store in Records and a line in the instantiation list at the end.
const std::pair<std::string_view, Loader::KindLoader> Loader::kKinds[] = {
    {SectionData::kKind, &Loader::LoadKind<SectionData>},
    {LevelData::kKind, &Loader::LoadKind<LevelData>},
    {LevelDataCollection::kKind, &Loader::LoadKind<LevelDataCollection>},
    {ClientsData::kKind, &Loader::LoadKind<ClientsData>},
    {DemonsSpawnerData::kKind, &Loader::LoadKind<DemonsSpawnerData>},
    {MeteorData::kKind, &Loader::LoadKind<MeteorData>},
    {GlobalSettingsData::kKind, &Loader::LoadKind<GlobalSettingsData>},
    {BonusFloatVariableData::kKind, &Loader::LoadKind<BonusFloatVariableData>},
    {StringVariableData::kKind, &Loader::LoadKind<StringVariableData>},
    {EpicUpgradeData::kKind, &Loader::LoadKind<EpicUpgradeData>},
    {EpicUpgradeDataManager::kKind, &Loader::LoadKind<EpicUpgradeDataManager, EpicUpgradeData>},
    {EpicUpgradeDataAd::kKind, &Loader::LoadKind<EpicUpgradeDataAd, EpicUpgradeData>},
    {EpicUpgradeDataCollection::kKind, &Loader::LoadKind<EpicUpgradeDataCollection>},
    {BoosterData::kKind, &Loader::LoadKind<BoosterData>},
    {BoosterDataCollection::kKind, &Loader::LoadKind<BoosterDataCollection>},
    {BuySectionQuestData::kKind, &Loader::LoadKind<BuySectionQuestData, BaseQuestData>},
    {ServeCustomerQuestData::kKind, &Loader::LoadKind<ServeCustomerQuestData, BaseQuestData>},
    {RepairMysticLightsQuestData::kKind,
     &Loader::LoadKind<RepairMysticLightsQuestData, BaseQuestData>},
    {UpgradeDemonSpawnerCountQuestData::kKind,
     &Loader::LoadKind<UpgradeDemonSpawnerCountQuestData, BaseQuestData>},
    {UpgradeDemonSpawnerSinnersLevelQuestData::kKind,
     &Loader::LoadKind<UpgradeDemonSpawnerSinnersLevelQuestData, BaseQuestData>},
    {UpgradeLiftsQueueQuestData::kKind,
     &Loader::LoadKind<UpgradeLiftsQueueQuestData, BaseQuestData>},
    {UpgradeProfitLevelQuestData::kKind,
     &Loader::LoadKind<UpgradeProfitLevelQuestData, BaseQuestData>},
    {UpgradeStandsLevelQuestData::kKind,
     &Loader::LoadKind<UpgradeStandsLevelQuestData, BaseQuestData>},
    {UpgradeProcessingLevelQuestData::kKind,
     &Loader::LoadKind<UpgradeProcessingLevelQuestData, BaseQuestData>},
    {QuestDataCollection::kKind, &Loader::LoadKind<QuestDataCollection>},
    {LiftsButtonInfoAction::kKind, &Loader::LoadKind<LiftsButtonInfoAction, QuestButtonInfoAction>},
};

void Loader::LoadFile(const std::string& file, const nlohmann::json& document) {
    if (!document.is_object()) {
        throw platform::ContentError(file + ": expected an object of record kinds, found " +
                                     document.type_name());
    }
    for (const auto& [kind, records] : document.items()) {
        bool known = false;
        // The function is called through a member pointer on this Loader, so all kinds share its
        // pending references and Guid owners.
        for (const auto& [name, load] : kKinds) {
            if (name == kind) {
                (this->*load)(file, records);
                known = true;
                break;
            }
        }
        // An unknown key stops the load, so a misspelt kind can't silently drop its records.
        if (!known) {
            throw platform::ContentError(file + ": kind '" + kind + "': unknown record kind");
        }
    }
}

DataLibrary::DataLibrary() : records_(std::make_unique<Records>()) {}

// Defaulted here, where Records is a complete type, as destroying it through a unique_ptr
// requires.
DataLibrary::~DataLibrary() = default;

std::unique_ptr<DataLibrary> DataLibrary::Load(platform::ContentLibrary& content) {
    const std::filesystem::path folder = content.root() / "data";
    if (!std::filesystem::is_directory(folder)) {
        throw platform::ContentError("data: folder not found in " + content.root().string());
    }
    std::vector<std::string> names;
    // Only the folder itself is searched, not its subfolders, and the extension must be exactly
    // .json.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().filename().string());
        }
    }
    // The directory iterator promises no order. Sorting makes the order of records, and which of
    // two clashing records is reported, the same on every machine.
    std::sort(names.begin(), names.end());

    auto library = std::make_unique<DataLibrary>();
    Loader loader(*library);
    for (const std::string& name : names) {
        const std::string file = "data/" + name;
        loader.LoadFile(file, content.Json(file));
        library->files_.push_back(file);
    }
    // Must follow the loop: before it ends, a reference to a record in a later file would find
    // nothing.
    loader.ResolveReferences();
    library->brokenDefaults_ = loader.TakeBrokenDefaults();
    // Broken defaults are logged and kept in the library, but they don't stop the load.
    for (const std::string& broken : library->brokenDefaults_) {
        platform::log::Warning("{}", broken);
    }
    return library;
}

const DataLibrary* DataLibrary::Shared() {
    return sharedLibrary;
}

void DataLibrary::SetShared(const DataLibrary* library) {
    sharedLibrary = library;
}

// Gives null when there is no such name. A base kind also finds the kinds loaded into its store:
// Find<EpicUpgradeData> can return an EpicUpgradeDataManager.
template <class T>
const T* DataLibrary::Find(std::string_view name) const {
    const auto& byName = records_->Of<T>().byName;
    auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

// Like Find, but through the Guid index; asking for a kind without Guids is a compile error, not
// an empty result.
template <class T>
const T* DataLibrary::FindByGuid(std::string_view guid) const {
    static_assert(std::is_base_of_v<GuidRecord, T>, "only Guid records are found by Guid");
    const auto& byGuid = records_->Of<T>().byGuid;
    auto found = byGuid.find(guid);
    return found != byGuid.end() ? found->second : nullptr;
}

// Gives the records in load order: files sorted by name, and within one kind of a file the order
// of its array. The vector is a new copy, the records are still the library's.
template <class T>
std::vector<const T*> DataLibrary::All() const {
    std::vector<const T*> all;
    for (const auto& record : records_->Of<T>().records) {
        all.push_back(record.get());
    }
    return all;
}

const std::string& DataLibrary::FileOf(const DataRecord& record) const {
    // Static because the function returns a reference: a record that isn't in this library gives
    // this empty string.
    static const std::string none;
    auto found = records_->files.find(&record);
    return found != records_->files.end() ? found->second : none;
}

// Fills a record pointer from a name in a scene field, using the shared library. An absent field
// leaves the pointer as it was, an empty name sets it to null, and any other name must be found.
template <class T>
void DataLibrary::ReadField(platform::FieldReader& fields, std::string_view name,
                            const T*& record) {
    if (!fields.Has(name)) {
        return;
    }
    std::string wanted;
    fields.Field(name, wanted);
    if (wanted.empty()) {
        record = nullptr;
        return;
    }
    const DataLibrary* library = Shared();
    if (library == nullptr) {
        // Fail must not return here, since the lookup below uses the library pointer.
        fields.Fail(name, "no data library is loaded to find " + std::string(T::kKind) + " '" +
                              wanted + "'");
    }
    const T* found = library->Find<T>(wanted);
    if (found == nullptr) {
        fields.Fail(name, "no " + std::string(T::kKind) + " record named '" + wanted + "'");
    }
    record = found;
}

// Lists the template names used by sections, clients and spawners, each with the place it was
// found. With withEmptyNames, a list such as "a", "" also gives an empty name for its entry [1];
// otherwise that entry is left out. Names used twice are listed twice, once per place.
std::vector<TemplateReference> DataLibrary::ReferencedTemplates(bool withEmptyNames) const {
    std::vector<TemplateReference> found;
    // A single field left empty names no template (the record says whether it needs one); an
    // empty entry of a list is a gap in it.
    auto add = [&found, this](const DataRecord& record, const std::string& field,
                              const std::string& name, bool keepEmpty = false) {
        if (!name.empty() || keepEmpty) {
            found.push_back({name, Where(record, field)});
        }
    };
    auto addAll = [&add, withEmptyNames](const DataRecord& record, const std::string& field,
                                         const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            // The position becomes part of the field path, as in nonProfitTemplates[2].
            add(record, field + "[" + std::to_string(i) + "]", names[i], withEmptyNames);
        }
    };
    auto addBonuses = [&addAll](const DataRecord& record, const std::string& field,
                                const std::vector<BonusData>& bonuses) {
        // Builds nested paths: the third template of the first milestone in track 1 is
        // upgradeDatas[1].bonusDatas[0].sceneTemplates[2].
        for (size_t i = 0; i < bonuses.size(); ++i) {
            addAll(record, field + ".bonusDatas[" + std::to_string(i) + "].sceneTemplates",
                   bonuses[i].sceneTemplates);
        }
    };
    for (const SectionData* section : All<SectionData>()) {
        addAll(*section, "nonProfitTemplates", section->nonProfitTemplates);
        addAll(*section, "notBoughtTemplates", section->notBoughtTemplates);
        for (size_t i = 0; i < section->upgradeDatas.size(); ++i) {
            const std::string field = "upgradeDatas[" + std::to_string(i) + "]";
            const BaseUpgradeData* track = section->upgradeDatas[i].get();
            // The tracks are held by their base type, so the casts find the two that carry
            // milestones, and other tracks are passed over. A new track type with bonusDatas needs
            // its own branch, or its templates are missing from the result.
            if (const auto* profit = dynamic_cast<const UpgradeProfitData*>(track)) {
                addBonuses(*section, field, profit->bonusDatas);
            } else if (const auto* lifts = dynamic_cast<const UpgradeLiftsProcessingData*>(track)) {
                addBonuses(*section, field, lifts->bonusDatas);
            }
        }
    }
    for (const ClientsData* clients : All<ClientsData>()) {
        addAll(*clients, "clientTemplates", clients->clientTemplates);
        addAll(*clients, "vipClientTemplates", clients->vipClientTemplates);
    }
    for (const DemonsSpawnerData* spawner : All<DemonsSpawnerData>()) {
        // A single field, so an empty name is left out here even when withEmptyNames is set.
        add(*spawner, "demonAgentTemplate", spawner->demonAgentTemplate);
        addAll(*spawner, "boatTemplates", spawner->boatTemplates);
    }
    return found;
}

// Collects the text terms of sections and levels in the same form as the templates, with the term
// in place of the template name. Empty terms are left out.
std::vector<TemplateReference> DataLibrary::ReferencedTerms() const {
    std::vector<TemplateReference> found;
    auto add = [&found, this](const DataRecord& record, const char* field,
                              const std::string& term) {
        if (!term.empty()) {
            found.push_back({term, Where(record, field)});
        }
    };
    for (const SectionData* section : All<SectionData>()) {
        add(*section, "sectionName", section->sectionName);
        add(*section, "sectionDescription", section->sectionDescription);
        add(*section, "buildViewDescription", section->buildViewDescription);
    }
    for (const LevelData* level : All<LevelData>()) {
        add(*level, "levelName", level->levelName);
        add(*level, "levelDescription", level->levelDescription);
    }
    return found;
}

// Builds the place text for both lists, for example: data/a.json: record 'Dock': field
// 'levelName'. For a record of another library the file part is empty.
std::string DataLibrary::Where(const DataRecord& record, const std::string& field) const {
    return FileOf(record) + ": record '" + record.name + "': field '" + field + "'";
}

// The record kinds the library holds.
#define BRIMVALE_DATA_KIND(T)                                       \
    template const T* DataLibrary::Find<T>(std::string_view) const; \
    template std::vector<const T*> DataLibrary::All<T>() const;     \
    template void DataLibrary::ReadField<T>(platform::FieldReader&, std::string_view, const T*&);
// The member templates are defined in this source file, so other files can link only against the
// kinds instantiated here. These are the kinds that have a store, not all the JSON kinds.
BRIMVALE_DATA_KIND(SectionData)
BRIMVALE_DATA_KIND(LevelData)
BRIMVALE_DATA_KIND(LevelDataCollection)
BRIMVALE_DATA_KIND(ClientsData)
BRIMVALE_DATA_KIND(DemonsSpawnerData)
BRIMVALE_DATA_KIND(MeteorData)
BRIMVALE_DATA_KIND(GlobalSettingsData)
BRIMVALE_DATA_KIND(BonusFloatVariableData)
BRIMVALE_DATA_KIND(StringVariableData)
BRIMVALE_DATA_KIND(EpicUpgradeData)
BRIMVALE_DATA_KIND(EpicUpgradeDataCollection)
BRIMVALE_DATA_KIND(BoosterData)
BRIMVALE_DATA_KIND(BoosterDataCollection)
BRIMVALE_DATA_KIND(BaseQuestData)
BRIMVALE_DATA_KIND(QuestDataCollection)
BRIMVALE_DATA_KIND(QuestButtonInfoAction)
#undef BRIMVALE_DATA_KIND
template const SectionData* DataLibrary::FindByGuid<SectionData>(std::string_view) const;
// FindByGuid is instantiated by hand, not by the macro, because its static_assert rejects the
// kinds without a Guid.
template const LevelData* DataLibrary::FindByGuid<LevelData>(std::string_view) const;
template const EpicUpgradeData* DataLibrary::FindByGuid<EpicUpgradeData>(std::string_view) const;
template const BoosterData* DataLibrary::FindByGuid<BoosterData>(std::string_view) const;
// One line covers the quest kinds, because their Guids are indexed in the store of the base.
template const BaseQuestData* DataLibrary::FindByGuid<BaseQuestData>(std::string_view) const;

}  // namespace Brimvale::Data
