#pragma once
// Calls a content file binds to an event of a component (a button's click, the end of a slide):
// each entry names an object and a method that a component on it offers. Code adds listeners
// of its own beside them. Entries are checked when the file loads, so a misspelt method is a
// content error, never a silent no-op.
//
//   "onClick": [{"target": "exitView", "method": "OnButtonYes"}]

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

class Component;
class FieldReader;

// A component whose methods content may call by name.
class ICallTarget {
public:
    virtual bool HasCall(std::string_view method) const = 0;
    virtual void Call(std::string_view method) = 0;

protected:
    ~ICallTarget() = default;
};

class CallList {
public:
    void Configure(FieldReader& fields, std::string_view name);
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    // Content calls first, then code listeners, in the order they were added. A target that
    // has been destroyed is skipped.
    void Invoke() const;
    size_t size() const { return bound_.size() + listeners_.size(); }

private:
    struct Bound {
        Ref<Component> owner;
        ICallTarget* target = nullptr;
        std::string method;
    };
    std::vector<Bound> bound_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
