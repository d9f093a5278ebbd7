#pragma once
// Reads the fields of one authored record. Absent fields keep the record's defaults; a field of
// the wrong type, an unknown field or a name that is no record is a platform::ContentError
// "<file>: record '<name>': field '<field>': <problem>".

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataLibrary.h"

namespace Brimvale::Data {

class RecordReader {
public:
    // Work left until every file is read: references may point into any file.
    using Deferred = std::vector<std::function<void()>>;

    RecordReader(const nlohmann::json& object, std::string file, std::string record,
                 const DataLibrary& library, Deferred& deferred, std::string prefix = {});

    void Field(std::string_view name, bool& value);
    void Field(std::string_view name, int32_t& value);
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, double& value);
    void Field(std::string_view name, std::string& value);
    void Field(std::string_view name, std::vector<int32_t>& value);
    void Field(std::string_view name, std::vector<double>& value);
    void Field(std::string_view name, std::vector<std::string>& value);
    // A list of names in which none may appear twice.
    void DistinctNames(std::string_view name);

    // An enumeration written by member name.
    template <class E>
    void Enum(std::string_view name, E& value, std::optional<E> (*parse)(std::string_view)) {
        std::string text;
        if (!Has(name)) {
            return;
        }
        Field(name, text);
        const std::optional<E> parsed = parse(text);
        if (!parsed) {
            Fail(name, "'" + text + "' is not a known value");
        }
        value = *parsed;
    }

    // An array of objects; each element gets its own reader, checked for unknown fields after
    // `read` returns. Its fields are named "<name>[<index>].<field>".
    void Objects(std::string_view name, const std::function<void(RecordReader&, size_t)>& read);

    // Names of records of kind T, resolved once every file is read. An empty single reference
    // stands for none; an empty name in a list is an error.
    template <class T>
    void References(std::string_view name, std::vector<const T*>& targets) {
        std::vector<std::string> names;
        if (!Has(name)) {
            return;
        }
        Field(name, names);
        targets.assign(names.size(), nullptr);
        for (size_t i = 0; i < names.size(); ++i) {
            Defer(
                Where(std::string(name) + "[" + std::to_string(i) + "]"), names[i],
                [&targets, i](const DataLibrary& library, const std::string& target) {
                    targets[i] = library.Find<T>(target);
                    return targets[i] != nullptr;
                },
                T::kKind);
        }
    }
    template <class T>
    void Reference(std::string_view name, const T*& target) {
        std::string text;
        if (!Has(name)) {
            return;
        }
        Field(name, text);
        if (text.empty()) {
            target = nullptr;
            return;
        }
        Defer(
            Where(name), text,
            [&target](const DataLibrary& library, const std::string& wanted) {
                target = library.Find<T>(wanted);
                return target != nullptr;
            },
            T::kKind);
    }

    // Records of a mixed list carry a "kind"; it is optional in files (so that what ToJson
    // writes reads back) and, when present, must name the record's own kind.
    void OptionalKind(std::string_view kind);

    bool Has(std::string_view name) const;
    const std::string& file() const { return file_; }
    const std::string& record() const { return record_; }
    // "<file>: record '<name>': field '<prefix><field>'"
    std::string Where(std::string_view field) const;
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
    // Fails on the first field nothing read.
    void Finish() const;

private:
    using Resolve = std::function<bool(const DataLibrary&, const std::string&)>;
    void Defer(std::string where, std::string target, Resolve resolve, std::string_view kind);
    const nlohmann::json* Take(std::string_view name);

    const nlohmann::json& object_;
    std::string file_;
    std::string record_;
    std::string prefix_;
    const DataLibrary& library_;
    Deferred& deferred_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace Brimvale::Data
