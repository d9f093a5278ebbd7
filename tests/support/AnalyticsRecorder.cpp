/*
 * Puts both analytics controllers on one object in the active scene, steps the engine until the
 * second service is ready, and reads back the JSON lines they write. Each read flushes the
 * controllers that exist and parses the file from its start, so it returns everything written so
 * far and not just what is new.
 */
#include "support/AnalyticsRecorder.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "services/AnalyticsUtil.h"
#include "services/EventAnalyticsController.h"
#include "services/TypedAnalyticsController.h"

namespace testsupport {

using Brimvale::Controllers::Project::EventAnalyticsController;
using Brimvale::Controllers::Project::TypedAnalyticsController;

AnalyticsRecorder::AnalyticsRecorder(platform::Engine& engine) : engine_(engine) {
    // Has to be set before the components are added, or they could start with another directory.
    engine.services().persistentDataPath = dir_.Path().string();
    platform::GameObject& object = engine.scenes().GetActiveScene()->CreateGameObject("analytics");
    object.AddComponent<TypedAnalyticsController>();
    object.AddComponent<EventAnalyticsController>();
    // The second service's readiness check answers from another thread, in real time; the flag
    // is read in the controller's frame.
    for (int frame = 0; frame < 2000; ++frame) {
        engine.Step(1.0 / 30.0);
        // Leaves the other thread real time to answer. All 2000 passes make about 67 seconds of
        // engine time but need only about two real seconds of sleep; running out of passes is not
        // reported.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Brimvale::AnalyticsUtil::IsChinese()) {
            break;  // the check never runs there
        }
        const auto* events = EventAnalyticsController::Instance();
        if (events != nullptr && events->serviceReady()) {
            break;
        }
    }
}

std::vector<nlohmann::json> AnalyticsRecorder::Read(const char* file) {
    if (auto* typed = TypedAnalyticsController::Instance()) {
        typed->Flush();
    }
    if (auto* events = EventAnalyticsController::Instance()) {
        events->Flush();
    }
    std::vector<nlohmann::json> lines;
    // A file that does not exist gives an empty list, because the loop below then reads nothing. A
    // line that is not valid JSON throws.
    std::ifstream input(dir_.Path() / "analytics" / file);
    for (std::string line; std::getline(input, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::vector<nlohmann::json> AnalyticsRecorder::Typed() {
    return Read("typed.jsonl");
}

std::vector<nlohmann::json> AnalyticsRecorder::Events() {
    return Read("events.jsonl");
}

std::vector<std::string> AnalyticsRecorder::DesignEvents() {
    std::vector<std::string> names;
    for (const nlohmann::json& line : Typed()) {
        // The default lets lines without a kind be skipped instead of throwing.
        if (line.value("kind", "") == "design") {
            names.push_back(line.value("event", ""));
        }
    }
    return names;
}

std::vector<std::string> AnalyticsRecorder::EventNames() {
    std::vector<std::string> names;
    for (const nlohmann::json& line : Events()) {
        // A line without a name still adds an empty string, so the result has one entry per line.
        names.push_back(line.value("name", ""));
    }
    return names;
}

}  // namespace testsupport
