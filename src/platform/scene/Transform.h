#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The transform owns the
// child objects; world values are computed from the chain of parents on request.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& value) { localPosition_ = value; }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& value) { localRotation_ = value; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& value) { localScale_ = value; }
    // Euler angles in degrees, applied Z, then X, then Y.
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& worldTarget);

    glm::mat4 localToWorldMatrix() const;
    // The same, computed at most once per `stamp` (a number the caller never reuses): drawing
    // asks for thousands of matrices, most of them sharing parents, after everything has moved.
    const glm::mat4& WorldMatrixAt(uint64_t stamp) const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene). With keepWorldPose the
    // world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneBuilder;
    friend class Engine;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable uint64_t worldStamp_ = 0;
    mutable glm::mat4 worldCache_{1.0f};
};

}  // namespace platform
