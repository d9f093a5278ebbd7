/*
 * Reads a component's settings from a JSON object into variables that already hold their defaults:
 * a missing field leaves its variable alone, and a value of the wrong kind throws a ContentError
 * naming the context and the field. Each field that is read is remembered, so FailOnUnreadFields
 * can report unknown ones once reading is done. References to other objects cannot be settled
 * while reading, so they are queued in pending_ with a resolver that gets the object later.
 */
#include "platform/scene/FieldReader.h"

#include <fmt/format.h>

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/content/ContentError.h"

namespace platform {
namespace {

const char* KindOf(const nlohmann::json& value) {
    return value.type_name();
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& fields, std::string context)
    : fields_(fields), context_(std::move(context)) {}

std::string FieldReader::DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void FieldReader::Fail(std::string_view field, const std::string& problem) const {
    // Always throws, and callers rely on it: the code after their checks uses the value without
    // testing it again.
    throw ContentError(context_ + ": field '" + std::string(field) + "': " + problem);
}

bool FieldReader::Has(std::string_view name) const {
    // Does not mark the field as read, so a field that is only tested this way still counts as
    // unknown.
    return fields_.is_object() && fields_.find(name) != fields_.end();
}

const nlohmann::json* FieldReader::Take(std::string_view name) {
    if (!fields_.is_object()) {
        return nullptr;
    }
    auto found = fields_.find(name);
    if (found == fields_.end()) {
        return nullptr;
    }
    // Marked as read before the caller checks its type. A field set to null is present too, so it
    // is returned and then fails the typed readers' checks.
    read_.emplace(name);
    return &*found;
}

const nlohmann::json* FieldReader::Raw(std::string_view name) {
    return Take(name);
}

void FieldReader::Field(std::string_view name, bool& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_boolean()) {
            Fail(name, std::string("expected a boolean, found ") + KindOf(*raw));
        }
        value = raw->get<bool>();
    }
}

void FieldReader::Field(std::string_view name, int& value) {
    // Starts from the current value, so a missing field passes the range check and is written back
    // unchanged. A value of 2147483648 is read in full as 64 bits and then refused, not wrapped.
    int64_t wide = value;
    Field(name, wide);
    if (wide < INT32_MIN || wide > INT32_MAX) {
        Fail(name, "value out of the 32-bit range");
    }
    value = static_cast<int>(wide);
}

void FieldReader::Field(std::string_view name, int64_t& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_number_integer()) {
            Fail(name, std::string("expected an integer, found ") + KindOf(*raw));
        }
        value = raw->get<int64_t>();
    }
}

void FieldReader::Field(std::string_view name, float& value) {
    // A float survives the trip through double exactly, so a missing field leaves the value as it
    // was.
    double wide = value;
    Field(name, wide);
    value = static_cast<float>(wide);
}

void FieldReader::Field(std::string_view name, double& value) {
    if (const auto* raw = Take(name)) {
        // Integers are accepted as well, so content may write 1 for 1.0.
        if (!raw->is_number()) {
            Fail(name, std::string("expected a number, found ") + KindOf(*raw));
        }
        value = raw->get<double>();
    }
}

void FieldReader::Field(std::string_view name, std::string& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_string()) {
            Fail(name, std::string("expected a text, found ") + KindOf(*raw));
        }
        value = raw->get<std::string>();
    }
}

void FieldReader::Field(std::string_view name, glm::vec2& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_array() || raw->size() != 2 || !(*raw)[0].is_number() ||
            !(*raw)[1].is_number()) {
            Fail(name, "expected two numbers [x, y]");
        }
        value = glm::vec2((*raw)[0].get<float>(), (*raw)[1].get<float>());
    }
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Marks a character that is no hex digit; ParseColor tests for negative results.
    return -1;
}

}  // namespace

std::optional<glm::vec4> FieldReader::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so the short form with three channels is opaque.
    glm::vec4 parsed(1.0f);
    // Channel n occupies characters 2n+1 and 2n+2. With 7 characters the loop stops after channel
    // 2, with 9 after channel 3. In "#FF8000" channel 1 reads '8' and '0', which is 8 * 16 + 0 =
    // 128, or about 0.502.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = HexDigit(text[channel * 2 + 1]);
        const int low = HexDigit(text[channel * 2 + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        parsed[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return parsed;
}

void FieldReader::Color(std::string_view name, glm::vec4& value) {
    // Checked first because a missing field would leave the text empty, and that would be reported
    // as a bad colour.
    if (!Has(name)) {
        return;
    }
    std::string text;
    Field(name, text);
    const auto parsed = ParseColor(text);
    if (!parsed) {
        Fail(name, "'" + text + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    value = *parsed;
}

void FieldReader::Color(std::string_view name, glm::vec3& value) {
    // The alpha is only filler for the four-channel reader; an alpha given in content is parsed
    // and then dropped.
    glm::vec4 colour(value, 1.0f);
    Color(name, colour);
    value = glm::vec3(colour);
}

void FieldReader::ReferenceWith(std::string id, std::string field, std::string expected,
                                Resolver resolve) {
    // Only queues the request and marks no field as read; the caller has to have taken the field
    // itself, as CallList does through Raw.
    pending_.push_back({std::move(id), std::move(field), std::move(expected), std::move(resolve)});
}

void FieldReader::Field(std::string_view name, glm::vec3& value) {
    if (const auto* raw = Take(name)) {
        if (!raw->is_array() || raw->size() != 3 || !(*raw)[0].is_number() ||
            !(*raw)[1].is_number() || !(*raw)[2].is_number()) {
            Fail(name, "expected three numbers [x, y, z]");
        }
        value = glm::vec3((*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>());
    }
}

namespace {

template <class T, class Check>
void ReadArray(FieldReader& reader, const nlohmann::json* raw, std::string_view name,
               std::vector<T>& value, Check isElement, const char* expected) {
    if (raw == nullptr) {
        return;
    }
    if (!raw->is_array()) {
        reader.Fail(name, std::string("expected an array of ") + expected);
    }
    // Collected apart from the target, so an error halfway leaves the caller's vector untouched.
    // An empty array in content does replace the defaults, with an empty list.
    std::vector<T> read;
    for (const auto& element : *raw) {
        if (!isElement(element)) {
            reader.Fail(name, fmt::format("expected an array of {}, found {}", expected,
                                          element.type_name()));
        }
        read.push_back(element.template get<T>());
    }
    value = std::move(read);
}

}  // namespace

void FieldReader::Field(std::string_view name, std::vector<float>& value) {
    ReadArray(
        *this, Take(name), name, value, [](const nlohmann::json& e) { return e.is_number(); },
        "numbers");
}

void FieldReader::Field(std::string_view name, std::vector<double>& value) {
    ReadArray(
        *this, Take(name), name, value, [](const nlohmann::json& e) { return e.is_number(); },
        "numbers");
}

void FieldReader::Field(std::string_view name, std::vector<int>& value) {
    ReadArray(
        *this, Take(name), name, value,
        [](const nlohmann::json& e) { return e.is_number_integer(); }, "integers");
}

void FieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    ReadArray(
        *this, Take(name), name, value, [](const nlohmann::json& e) { return e.is_string(); },
        "texts");
}

void FieldReader::ReferenceTo(std::string_view name, std::string expected, Resolver resolve) {
    std::string id;
    // Without this test a missing field would queue a reference with an empty id. A missing
    // reference is simply optional and keeps its present target.
    if (!Has(name)) {
        return;
    }
    Field(name, id);
    pending_.push_back({std::move(id), std::string(name), std::move(expected), std::move(resolve)});
}

void FieldReader::Reference(std::string_view name, Transform*& target) {
    // The resolver holds a reference to the caller's pointer, so the component that contains it
    // must stay at its address until the references are resolved.
    ReferenceTo(name, "a transform", [&target](GameObject& object) {
        target = &object.transform();
        return true;
    });
}

void FieldReader::Reference(std::string_view name, GameObject*& target) {
    ReferenceTo(name, "an object", [&target](GameObject& object) {
        target = &object;
        return true;
    });
}

void FieldReader::FailOnUnreadFields() const {
    if (!fields_.is_object()) {
        return;
    }
    for (const auto& [key, value] : fields_.items()) {
        // "type" and "enabled" are let through although this reader may never have been asked for
        // them. Call this after all fields have been read, or valid ones are reported too; the
        // first unknown key throws.
        if (key != "type" && key != "enabled" && read_.find(key) == read_.end()) {
            Fail(key, "unknown field");
        }
    }
}

}  // namespace platform
