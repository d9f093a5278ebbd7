// What the player sees: the camera, where things are on screen, the last thing tapped, and
// (in the window) the frame itself.

#include <nlohmann/json.hpp>

#include "agents/RaycastUtil.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ScreenTargets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "ui/camera/CameraController.h"
#include "ui/input/RaycastInputController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using nlohmann::ordered_json;

}  // namespace

// Registers four commands. Those that need the engine capture a reference to it, so the engine has
// to outlive the console's use of them; the others look up the current controllers at each call,
// which lets them be registered before a resort has loaded.
void AddCameraCommands(Console& console) {
    platform::Engine& engine = console.host().engine();

    console.Add(
        "camera", "camera [focus <x> <z> [orthographicSize]]", [](const Arguments& arguments) {
            // Without arguments the command only reports. With `focus` it moves the view first and
            // then falls through to the same report.
            if (!arguments.empty()) {
                // Puts the view's centre over a ground point at once, as a flight would, clamped.
                Console::ExpectCount(arguments, 3, 4, "camera [focus <x> <z> [orthographicSize]]");
                if (arguments[0] != "focus") {
                    throw CommandError("usage: camera [focus <x> <z> [orthographicSize]]");
                }
                // Moving needs the rig, so its absence is an error here, while the plain report
                // below can do without it.
                auto* rig = Controllers::CameraController::Instance();
                if (rig == nullptr) {
                    throw CommandError("there is no camera rig yet: the resort has not loaded");
                }
                platform::Camera& camera = MainCamera();
                // The size is set before the position is worked out, so the raycast and the clamp
                // already work with the new zoom. Both ends of the range, 1 and 200, are allowed.
                if (arguments.size() == 4) {
                    const double size = Console::Number(arguments, 3, "the orthographic size");
                    if (size < 1 || size > 200) {
                        throw CommandError("the orthographic size must be between 1 and 200");
                    }
                    camera.SetOrthographicSize(static_cast<float>(size));
                }
                // The two numbers are x and z; the point lies on the ground at height 0.
                const glm::vec3 ground(Console::Number(arguments, 1, "x"), 0.0,
                                       Console::Number(arguments, 2, "z"));
                // Clamp needs a variable for its second argument; the value isn't read afterwards.
                Controllers::TriggeredLimit limit = Controllers::TriggeredLimit::None;
                // The rig is moved and not the camera itself, to the point that
                // GetTopPlaneRaycastPoint finds for this ground point.
                rig->transform().SetPosition(
                    rig->Clamp(RaycastUtil::GetTopPlaneRaycastPoint(camera, ground), limit));
            }
            const platform::Camera& camera = MainCamera();
            const auto* rig = Controllers::CameraController::Instance();
            // Read after any move, so the reply shows where the rig ended up, which can differ
            // from the requested point once clamped. Before there is a rig, the camera's own
            // position stands in.
            const glm::vec3 position =
                rig != nullptr ? rig->transform().position() : camera.transform().position();
            // Null both without a rig and when the rig follows nothing; the reply then has a JSON
            // null under "following".
            const platform::Transform* target = rig != nullptr ? rig->Target() : nullptr;
            return ordered_json{
                {"position", {position.x, position.y, position.z}},
                {"orthographicSize", camera.orthographicSize()},
                {"following",
                 target != nullptr ? ordered_json(target->gameObject().name()) : ordered_json()}};
        });
    console.Add(
        "screen-of", "screen-of <SectionType|object name>", [&engine](const Arguments& arguments) {
            Console::ExpectCount(arguments, 1, 1, "screen-of <SectionType|object name>");
            // The coordinates are returned even when the target isn't visible, so a caller should
            // look at "visible" before using them.
            const ScreenTarget target = FindScreenTarget(engine, arguments[0]);
            return ordered_json{
                {"x", target.screen.x}, {"y", target.screen.y}, {"visible", target.visible}};
        });
    console.Add("clicked", "clicked", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "clicked");
        const auto* picking = Controllers::RaycastInputController::Instance();
        // A missing controller and a session without a click give the same answer: a null event
        // and no "target" key.
        if (picking == nullptr || picking->LastClick().event.empty()) {
            return ordered_json{{"event", nullptr}};
        }
        return ordered_json{{"event", picking->LastClick().event},
                            {"target", picking->LastClick().target}};
    });
    console.Add("screenshot", "screenshot <file.png>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "screenshot <file.png>");
        // Looked up at each call, as the render world and its backend may be absent; both are
        // checked before the backend is used.
        const platform::RenderWorld* world = engine.FindFacility<platform::RenderWorld>();
        if (world == nullptr || world->backend() == nullptr) {
            throw CommandError(
                "screenshot needs a window: run the desktop game, build/bin/brimvale");
        }
        // Filled by the backend when it fails, and passed on in the message. The path is echoed
        // back only after the screenshot succeeded.
        std::string error;
        if (!world->backend()->Screenshot(arguments[0], error)) {
            throw CommandError("the screenshot was not written to " + arguments[0] + ": " + error);
        }
        return ordered_json{{"screenshot", arguments[0]}};
    });
}

}  // namespace Brimvale
