#pragma once
// Both analytics controllers on a test engine, writing into a temporary data directory, and the
// lines they wrote read back. Create it before anything reports: the services take the data
// directory when they are first used.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace platform {
class Engine;
}

namespace testsupport {

class AnalyticsRecorder {
public:
    explicit AnalyticsRecorder(platform::Engine& engine);

    // Flushes and reads every line of analytics/typed.jsonl or analytics/events.jsonl.
    std::vector<nlohmann::json> Typed();
    std::vector<nlohmann::json> Events();
    // The "event" of every design line, and the "name" of every named event.
    std::vector<std::string> DesignEvents();
    std::vector<std::string> EventNames();

private:
    std::vector<nlohmann::json> Read(const char* file);

    TempDir dir_;
    platform::Engine& engine_;
};

}  // namespace testsupport
