#pragma once
// Hands a component its configured fields from a content file. Absent fields keep the
// component's defaults; a field of the wrong type, an unknown field or a reference that does
// not resolve is an error naming the file, the object and the field.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "platform/scene/GameObject.h"

namespace platform {

class Transform;

class FieldReader {
public:
    // A reference waiting for the whole file to exist: called with the object the id names;
    // returns false when that object does not carry what the field needs.
    using Resolver = std::function<bool(GameObject&)>;
    struct PendingReference {
        std::string id;
        std::string field;
        std::string expected;
        Resolver resolve;
    };

    FieldReader(const nlohmann::json& fields, std::string context);

    void Field(std::string_view name, bool& value);
    void Field(std::string_view name, int& value);
    void Field(std::string_view name, int64_t& value);
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, double& value);
    void Field(std::string_view name, std::string& value);
    void Field(std::string_view name, glm::vec2& value);
    void Field(std::string_view name, glm::vec3& value);
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    void Color(std::string_view name, glm::vec4& value);
    // The same colour without its alpha.
    void Color(std::string_view name, glm::vec3& value);
    static std::optional<glm::vec4> ParseColor(std::string_view text);
    void Field(std::string_view name, std::vector<float>& value);
    void Field(std::string_view name, std::vector<double>& value);
    void Field(std::string_view name, std::vector<int>& value);
    void Field(std::string_view name, std::vector<std::string>& value);

    template <class E>
    void Enum(std::string_view name, E& value,
              std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!Has(name)) {
            return;
        }
        Field(name, text);
        for (const auto& [candidate, member] : names) {
            if (candidate == text) {
                value = member;
                return;
            }
        }
        Fail(name, "'" + text + "' is not a known value");
    }

    void Reference(std::string_view name, Transform*& target);
    void Reference(std::string_view name, GameObject*& target);
    template <class T>
    void Reference(std::string_view name, T*& target) {
        ReferenceTo(name, TypeLabel<T>(), [&target](GameObject& object) {
            target = object.GetComponent<T>();
            return target != nullptr;
        });
    }
    template <class T>
    void References(std::string_view name, std::vector<T*>& targets) {
        std::vector<std::string> ids;
        if (!Has(name)) {
            return;
        }
        Field(name, ids);
        targets.assign(ids.size(), nullptr);
        for (size_t i = 0; i < ids.size(); ++i) {
            pending_.push_back({ids[i], std::string(name) + "[" + std::to_string(i) + "]",
                                TypeLabel<T>(), [&targets, i](GameObject& object) {
                                    targets[i] = object.GetComponent<T>();
                                    return targets[i] != nullptr;
                                }});
        }
    }

    // A reference whose target the caller checks itself (an object carrying a named call).
    void ReferenceWith(std::string id, std::string field, std::string expected, Resolver resolve);

    bool Has(std::string_view name) const;
    // The raw value, for components that read structured fields themselves (nullptr if absent).
    const nlohmann::json* Raw(std::string_view name);
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

    // Loader side.
    void FailOnUnreadFields() const;
    std::vector<PendingReference> TakePendingReferences() { return std::move(pending_); }
    const std::string& context() const { return context_; }

private:
    template <class T>
    static std::string TypeLabel() {
        return DemangledName(typeid(T));
    }
    static std::string DemangledName(const std::type_info& type);
    void ReferenceTo(std::string_view name, std::string expected, Resolver resolve);
    const nlohmann::json* Take(std::string_view name);

    const nlohmann::json& fields_;
    std::string context_;
    std::set<std::string, std::less<>> read_;
    std::vector<PendingReference> pending_;
};

}  // namespace platform
