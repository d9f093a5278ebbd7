#pragma once
// The orthographic camera the resort is seen through. It looks along its object's forward axis
// (+z) with +y up; the view is `orthographicSize` world units from its centre to the top edge,
// and as wide as the screen's aspect asks. Screen points are pixels of the `Screen` with the
// origin at the top left, as pointer events carry them.
//
// Content ("Camera"): "orthographicSize" (16), "nearClipPlane" (-100), "farClipPlane" (200),
// "main" (true: the camera the resort is drawn with).
//
// Switching the component off (DisableCameraRendering) stops the 3D scene from being drawn;
// the camera's maths still answers.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera final : public Component {
public:
    float orthographicSize() const { return orthographicSize_; }
    // Never below a hundredth of a unit, so the projection stays invertible.
    void SetOrthographicSize(float size);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    bool isMain() const { return main_; }
    void SetMain(bool value) { main_ = value; }

    // The screen's width over its height.
    float aspect() const;
    glm::vec2 screenSize() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // x and y in screen pixels from the top left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    // The first enabled main camera on an active object, or nullptr.
    static Camera* main();

    void Configure(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 16.0f;
    float near_ = -100.0f;
    float far_ = 200.0f;
    bool main_ = true;
};

}  // namespace platform
