/*
 * Keeps one factory per type name and builds components on request. Registering a name again
 * replaces its factory with a warning, and asking for an unknown name gives null, which callers
 * have to check.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace platform {

void ComponentRegistry::Add(std::string name, Factory factory) {
    if (factories_.count(name) != 0) {
        log::Warning("Component type '{}' was registered twice; the later one wins", name);
    }
    factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second();
}

}  // namespace platform
