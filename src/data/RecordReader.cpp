/*
 * Checks one JSON object field by field and copies accepted values into a record. Take marks a key
 * as read, and Finish rejects the keys left unmarked, so it has to run after the last field.
 * Problems are thrown at once, except for two things put in the shared Pending: references, which
 * wait for a later pass, and defaults that break a rule. Nested objects get readers of their own
 * that share that Pending.
 */
#include "data/RecordReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <set>
#include <string>

#include "platform/content/ContentError.h"

namespace Brimvale::Data {
namespace {

// Elements are gathered in a local vector and moved over at the end, so a bad element leaves the
// caller's list as it was. An absent field keeps the default list, while an empty array replaces
// it with an empty one.
template <class T, class Check, class Convert>
void ReadArray(RecordReader& reader, const nlohmann::json* raw, std::string_view name,
               std::vector<T>& value, Check isElement, Convert convert, const char* elements,
               const char* expected) {
    if (raw == nullptr) {
        return;
    }
    if (!raw->is_array()) {
        reader.Fail(
            name, std::string("expected an array of ") + elements + ", found " + raw->type_name());
    }
    std::vector<T> read;
    read.reserve(raw->size());
    for (size_t i = 0; i < raw->size(); ++i) {
        const nlohmann::json& element = (*raw)[i];
        const std::string elementName = fmt::format("{}[{}]", name, i);
        if (!isElement(element)) {
            reader.Fail(elementName, fmt::format("expected {}, found {}", expected,
                                                 element.type_name()));
        }
        read.push_back(convert(element, elementName));
    }
    value = std::move(read);
}

// The unsigned case comes first because the library also counts unsigned values as integers. Read
// as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    }
    if (value.is_number_integer()) {
        const int64_t wide = value.get<int64_t>();
        return wide >= INT32_MIN && wide <= INT32_MAX;
    }
    return false;
}

}  // namespace

// The object, library and pending list are held by reference and must outlive the reader; the
// texts are its own copies.
RecordReader::RecordReader(const nlohmann::json& object, std::string file, std::string record,
                           const DataLibrary& library, Pending& pending, std::string prefix)
    : object_(object),
      file_(std::move(file)),
      record_(std::move(record)),
      prefix_(std::move(prefix)),
      library_(library),
      pending_(pending) {}

std::string RecordReader::Where(std::string_view field) const {
    return file_ + ": record '" + record_ + "': field '" + prefix_ + std::string(field) + "'";
}

void RecordReader::Fail(std::string_view field, const std::string& problem) const {
    throw platform::ContentError(Where(field) + ": " + problem);
}

// Has three outcomes: a rule that holds does nothing, a broken value from the file throws, and a
// broken default is noted so that reading goes on.
void RecordReader::Require(std::string_view field, bool holds, std::string_view rule) {
    if (holds) {
        return;
    }
    // "bonusDatas[2].level": the field the file would hold is the one before the first bracket.
    const std::string_view written = field.substr(0, field.find_first_of("[."));
    if (Has(written)) {
        Fail(field, std::string(rule));
    }
    pending_.brokenDefaults.push_back(
        Where(field) + ": not given, and the default breaks the rule: " + std::string(rule));
}

void RecordReader::AtLeast(std::string_view field, int64_t value, int64_t least) {
    Require(field, value >= least, "must be at least " + std::to_string(least));
}

// A written list stops at its first negative element. A default list notes each one: {1, -2, -3}
// adds entries for [1] and [2].
void RecordReader::EachNotNegative(std::string_view field, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        NotNegative(std::string(field) + "[" + std::to_string(i) + "]", values[i]);
    }
}

void RecordReader::EachNotNegative(std::string_view field, const std::vector<int32_t>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        NotNegative(std::string(field) + "[" + std::to_string(i) + "]", values[i]);
    }
}

// Asking does not mark the key as read, so a field that is only asked about still fails in Finish.
bool RecordReader::Has(std::string_view name) const {
    return object_.is_object() && object_.find(name) != object_.end();
}

// The key is marked before its type is checked. A JSON null counts as present, so the typed
// readers reject it instead of keeping the default.
const nlohmann::json* RecordReader::Take(std::string_view name) {
    if (!object_.is_object()) {
        return nullptr;
    }
    auto found = object_.find(name);
    if (found == object_.end()) {
        return nullptr;
    }
    read_.emplace(name);
    return &*found;
}

void RecordReader::Field(std::string_view name, bool& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_boolean()) {
            Fail(name, std::string("expected a boolean, found ") + raw->type_name());
        }
        value = raw->get<bool>();
    }
}

void RecordReader::Field(std::string_view name, int32_t& value) {
    if (const auto* raw = Take(name)) {
        // A number written as 2.0 is stored as floating point and is refused here.
        if (!raw->is_number_integer()) {
            Fail(name, std::string("expected an integer, found ") + raw->type_name());
        }
        if (!IsInt32(*raw)) {
            Fail(name, "value out of the 32-bit integer range");
        }
        value = static_cast<int32_t>(raw->get<int64_t>());
    }
}

void RecordReader::Field(std::string_view name, float& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_number()) {
            Fail(name, std::string("expected a number, found ") + raw->type_name());
        }
        const double wide = raw->get<double>();
        // Compared as double before narrowing, since casting a value beyond the float range is
        // undefined; 1e39 fails here.
        if (std::fabs(wide) > static_cast<double>(FLT_MAX)) {
            Fail(name, "value out of the 32-bit float range");
        }
        value = static_cast<float>(wide);
    }
}

void RecordReader::Field(std::string_view name, double& value) {
    if (const auto* raw = Take(name)) {
        // Whole numbers are accepted too, so 3 reads as 3.0.
        if (!raw->is_number()) {
            Fail(name, std::string("expected a number, found ") + raw->type_name());
        }
        value = raw->get<double>();
    }
}

void RecordReader::Field(std::string_view name, std::string& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_string()) {
            Fail(name, std::string("expected a text, found ") + raw->type_name());
        }
        value = raw->get<std::string>();
    }
}

void RecordReader::Field(std::string_view name, std::vector<int32_t>& value) {
    ReadArray(
        *this, Take(name), name, value,
        [](const nlohmann::json& e) { return e.is_number_integer(); },
        [this](const nlohmann::json& e, const std::string& where) {
            // The element test lets in integers of any size, so the range is checked here, under
            // the element's own name such as "levels[1]".
            if (!IsInt32(e)) {
                Fail(where, "value out of the 32-bit integer range");
            }
            return static_cast<int32_t>(e.get<int64_t>());
        },
        "integers", "an integer");
}

void RecordReader::Field(std::string_view name, std::vector<double>& value) {
    ReadArray(
        *this, Take(name), name, value, [](const nlohmann::json& e) { return e.is_number(); },
        [](const nlohmann::json& e, const std::string&) { return e.get<double>(); }, "numbers",
        "a number");
}

void RecordReader::Field(std::string_view name, std::vector<std::string>& value) {
    ReadArray(
        *this, Take(name), name, value, [](const nlohmann::json& e) { return e.is_string(); },
        [](const nlohmann::json& e, const std::string&) { return e.get<std::string>(); }, "texts",
        "a text");
}

void RecordReader::OptionalKind(std::string_view kind) {
    if (!Has("kind")) {
        return;
    }
    std::string written;
    Field("kind", written);
    if (written != kind) {
        Fail("kind",
             "'" + written + "' does not match the record kind '" + std::string(kind) + "'");
    }
}

// Only checks, storing nothing: the caller reads the same field again to keep it. ["A", "B", "A"]
// fails at index 2.
void RecordReader::DistinctNames(std::string_view name) {
    if (!Has(name)) {
        return;
    }
    std::vector<std::string> names;
    Field(name, names);
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!seen.insert(names[i]).second) {
            Fail(std::string(name) + "[" + std::to_string(i) + "]",
                 "'" + names[i] + "' is listed twice");
        }
    }
}

void RecordReader::Objects(std::string_view name,
                           const std::function<void(RecordReader&, size_t)>& read) {
    const auto* raw = Take(name);
    if (raw == nullptr) {
        return;
    }
    if (!raw->is_array()) {
        Fail(name, std::string("expected an array of objects, found ") + raw->type_name());
    }
    for (size_t i = 0; i < raw->size(); ++i) {
        const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
        const nlohmann::json& element = (*raw)[i];
        if (!element.is_object()) {
            Fail(elementName, std::string("expected an object, found ") + element.type_name());
        }
        // Prefixes add up with depth: inside "a[0].", element 2 of "b" gets "a[0].b[2].", so its
        // field "c" is reported as "a[0].b[2].c".
        RecordReader elementReader(element, file_, record_, library_, pending_,
                                   prefix_ + elementName + ".");
        read(elementReader, i);
        // Must follow the callback, because before it no key of the element is marked and each
        // would count as unknown.
        elementReader.Finish();
    }
}

// The texts are moved or copied into the closure, as it may run after this reader is gone. The
// library is kept by address, and whatever the resolver writes to must also still exist when it
// runs.
void RecordReader::Defer(std::string where, std::string target, Resolve resolve,
                         std::string_view kind) {
    pending_.deferred.push_back([library = &library_, where = std::move(where),
                                 target = std::move(target), resolve = std::move(resolve),
                                 kind = std::string(kind)] {
        if (!resolve(*library, target)) {
            throw platform::ContentError(where + ": no " + kind + " record named '" + target + "'");
        }
    });
}

void RecordReader::Finish() const {
    if (!object_.is_object()) {
        return;
    }
    for (const auto& [key, value] : object_.items()) {
        if (read_.find(key) == read_.end()) {
            Fail(key, "unknown field");
        }
    }
}

}  // namespace Brimvale::Data
