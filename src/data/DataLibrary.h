#pragma once
// Owns every balance record of the game. Everything under content/data/ is read once at start;
// afterwards the records never change and are handed out as const pointers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ContentLibrary;
class FieldReader;
}  // namespace platform

namespace Brimvale::Data {

class DataRecord;

// A scene template named by a record, with where it is named (for the content checker).
struct TemplateReference {
    std::string name;
    std::string where;  // "<file>: record '<name>': field '<field>'"
};

class DataLibrary {
public:
    DataLibrary();
    ~DataLibrary();
    DataLibrary(const DataLibrary&) = delete;
    DataLibrary& operator=(const DataLibrary&) = delete;

    // Reads every data/*.json below the content root, in file-name order. Throws
    // platform::ContentError naming the file, the record and the field on any fault.
    static std::unique_ptr<DataLibrary> Load(platform::ContentLibrary& content);

    // The library of the running game, set once at boot; null before that.
    static const DataLibrary* Shared();
    static void SetShared(const DataLibrary* library);

    // Lookups for the record kinds the library holds; null when there is no such record.
    template <class T>
    const T* Find(std::string_view name) const;
    template <class T>
    const T* FindByGuid(std::string_view guid) const;
    // In load order: files by name, then records as authored.
    template <class T>
    std::vector<const T*> All() const;
    // The file a record came from, empty for a record the library does not own.
    const std::string& FileOf(const DataRecord& record) const;

    // Resolves a configured record name through the shared library: an absent field leaves
    // `record` as it is; a name that is not a record of kind T fails the field.
    template <class T>
    static void ReadField(platform::FieldReader& fields, std::string_view name, const T*& record);

    // Every non-empty scene template name the records refer to, in load order; with the empty
    // entries of lists too (gaps the content checker reports) when asked.
    std::vector<TemplateReference> ReferencedTemplates(bool withEmptyNames = false) const;
    // Every player-facing term the records name (section and resort names and descriptions),
    // for the content checker's look-up in every language table.
    std::vector<TemplateReference> ReferencedTerms() const;

    const std::vector<std::string>& Files() const { return files_; }
    // Fields left out of a record whose default breaks the field's rule (RecordReader::Require),
    // each "<file>: record '<name>': field '<field>': not given, ...". Logged as warnings when
    // loading; the content checker refuses them.
    const std::vector<std::string>& BrokenDefaults() const { return brokenDefaults_; }

private:
    struct Records;
    friend class Loader;
    // "<file>: record '<name>': field '<field>'"
    std::string Where(const DataRecord& record, const std::string& field) const;

    std::unique_ptr<Records> records_;
    std::vector<std::string> files_;
    std::vector<std::string> brokenDefaults_;
};

}  // namespace Brimvale::Data
