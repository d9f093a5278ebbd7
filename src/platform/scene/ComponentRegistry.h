/*
 * Lets a loader create components from a type name alone. Register wraps the construction of a
 * concrete type in a factory, and Create looks that factory up and runs it, passing ownership to
 * the caller.
 */
#pragma once
// Maps the component type names used in content files to factories.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // T needs a default constructor and must derive from Component.
    template <class T>
    void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    std::unique_ptr<Component> Create(std::string_view name) const;

private:
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
