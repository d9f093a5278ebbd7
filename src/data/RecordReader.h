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
    // What the reader leaves to others: references to resolve, and rules the defaults of absent
    // fields break (see Require).
    struct Pending {
        Deferred deferred;
        std::vector<std::string> brokenDefaults;
    };

    RecordReader(const nlohmann::json& object, std::string file, std::string record,
                 const DataLibrary& library, Pending& pending, std::string prefix = {});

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
    // A rule a field's value must keep, checked on what was read, or on the record's default
    // when the field is absent. A value written in the file that breaks it fails the field. A
    // default that breaks it is noted in Pending::brokenDefaults: the game logs it and the
    // content checker refuses it, while small test resorts may leave out what a shipped game
    // must give.
    void Require(std::string_view field, bool holds, std::string_view rule);
    void Positive(std::string_view field, double value) {
        Require(field, value > 0, "must be greater than 0");
    }
    void NotNegative(std::string_view field, double value) {
        Require(field, value >= 0, "must not be below 0");
    }
    void AtLeast(std::string_view field, int64_t value, int64_t least);
    void HoldsAnEntry(std::string_view field, size_t entries) {
        Require(field, entries > 0, "must hold at least one entry");
    }
    // Every element at least 0, named by its index when one is not.
    void EachNotNegative(std::string_view field, const std::vector<double>& values);
    void EachNotNegative(std::string_view field, const std::vector<int32_t>& values);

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
    Pending& pending_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace Brimvale::Data
