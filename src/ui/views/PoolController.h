#pragma once
// Copies of templates handed out and taken back (floating texts, flying coins): a copy is
// found again by its template's name. Ready copies may be placed under the pool's object.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "core/ServiceSingleton.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Brimvale::Controllers::Project {

class PoolController final : public ServiceSingleton<PoolController> {
public:
    // A live copy of the template `templateName` at `position` with `rotation`, under
    // `parent` (keeping that placement) when given; nullptr when the template is broken.
    platform::GameObject* CreateObject(const std::string& templateName, const glm::vec3& position,
                                       const glm::quat& rotation,
                                       platform::Transform* parent = nullptr);
    // Takes `object` back: under the pool, inactive, ready for reuse.
    void DestroyObject(platform::GameObject& object);
    const std::vector<platform::GameObject*>& pool() const { return pool_; }

protected:
    void Awake() override;

private:
    std::vector<platform::GameObject*> pool_;
};

}  // namespace Brimvale::Controllers::Project
