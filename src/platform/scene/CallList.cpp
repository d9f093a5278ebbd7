/*
 * Binds the calls listed in content to components and fires them together with listeners added by
 * code. Configure checks the shape of the entries at once but leaves finding each target to a
 * resolver queued on the FieldReader. Until that resolver has run, an entry has no owner and
 * Invoke skips it.
 */
#include "platform/scene/CallList.h"

#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"

namespace platform {

void CallList::Configure(FieldReader& fields, std::string_view name) {
    const nlohmann::json* raw = fields.Raw(name);
    if (raw == nullptr) {
        return;
    }
    if (!raw->is_array()) {
        fields.Fail(name, "expected an array of {\"target\": id, \"method\": name}");
    }
    // Sized once up front: the resolvers below keep references to these elements, so bound_ must
    // not be resized before they have run.
    bound_.assign(raw->size(), Bound{});
    for (size_t i = 0; i < raw->size(); ++i) {
        const nlohmann::json& entry = (*raw)[i];
        const auto target = entry.find("target");
        const auto method = entry.find("method");
        if (!entry.is_object() || target == entry.end() || !target->is_string() ||
            method == entry.end() || !method->is_string() || entry.size() != 2) {
            fields.Fail(name, "entry " + std::to_string(i) +
                                  ": expected {\"target\": id, \"method\": name}");
        }
        Bound& bound = bound_[i];
        bound.method = method->get<std::string>();
        fields.ReferenceWith(
            target->get<std::string>(), std::string(name) + "[" + std::to_string(i) + "]",
            "a component with the method '" + bound.method + "'", [&bound](GameObject& object) {
                // The first component on the object that offers the method wins.
                for (const auto& component : object.components()) {
                    auto* target = dynamic_cast<ICallTarget*>(component.get());
                    if (target != nullptr && target->HasCall(bound.method)) {
                        bound.owner = component.get();
                        bound.target = target;
                        return true;
                    }
                }
                return false;
            });
    }
}

void CallList::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void CallList::Invoke() const {
    // Copies: a call may change the list it was called from (a view rebinding its buttons).
    const std::vector<Bound> bound = bound_;
    for (const Bound& entry : bound) {
        // Tested right before each call, since an earlier call may have destroyed this target, and
        // the raw target pointer is valid only as long as its owner.
        if (entry.owner) {
            entry.target->Call(entry.method);
        }
    }
    // Copied only now, so a listener added by one of the content calls above still runs in this
    // Invoke.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace platform
