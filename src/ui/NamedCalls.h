#pragma once
// The handlers a component offers content by name (a button's "onClick" names one), for the
// component's HasCall and Call.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brimvale::UI {

class NamedCalls {
public:
    void Add(std::string_view name, std::function<void()> call) {
        calls_.emplace_back(std::string(name), std::move(call));
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // False when there is no handler of that name.
    bool Invoke(std::string_view name) const {
        const std::function<void()>* call = Find(name);
        if (call != nullptr) {
            (*call)();
        }
        return call != nullptr;
    }

private:
    const std::function<void()>* Find(std::string_view name) const {
        for (const auto& [known, call] : calls_) {
            if (known == name) {
                return &call;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

}  // namespace Brimvale::UI
