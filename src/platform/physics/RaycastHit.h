#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface, facing the ray
    float distance = 0.0f;   // from the ray's origin
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

}  // namespace platform
