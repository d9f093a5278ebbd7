#pragma once
// Where the console finds things on screen: the main camera, and an object named by its section
// type or by its name, with the point a tap on it should land on.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace platform {
class Camera;
class Engine;
class GameObject;
}  // namespace platform

namespace Brimvale {

// The camera the resort is seen through; throws CommandError before the resort has one.
platform::Camera& MainCamera();

struct ScreenTarget {
    platform::GameObject* object = nullptr;
    glm::vec3 world{0.0f};  // the centre of its pickable collider, or its position
    glm::vec2 screen{0.0f};
    bool visible = false;  // inside the screen and the camera's view, with the camera on
};

// `name` is a section type (the section's object) or an object name (the first active one in
// the loaded scenes); throws CommandError when there is no such object.
ScreenTarget FindScreenTarget(platform::Engine& engine, const std::string& name);

}  // namespace Brimvale
