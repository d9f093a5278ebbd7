/*
 * Records analytics events as JSON lines in local files. The two services each shape their own
 * events and pass them to an AnalyticsFile, which adds the times and appends the line through its
 * writer. The typed service drops events until Initialize has been called. The other can test on a
 * worker thread whether its directory accepts files, and it joins that thread before it starts
 * another or is destroyed.
 */
#include "platform/services/AnalyticsServices.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/services/JsonLinesWriter.h"

namespace platform {
namespace {

std::filesystem::path AnalyticsDirectory(Engine& engine) {
    return std::filesystem::path(engine.services().persistentDataPath) / "analytics";
}

}  // namespace

AnalyticsFile::AnalyticsFile(Engine& engine, const std::string& fileName)
    : engine_(engine),
      writer_(std::make_unique<JsonLinesWriter>(AnalyticsDirectory(engine) / fileName)) {}

// Defined here, where JsonLinesWriter is a complete type, because unique_ptr needs that to delete
// it.
AnalyticsFile::~AnalyticsFile() = default;

void AnalyticsFile::Write(nlohmann::ordered_json event) {
    event["gameTime"] = engine_.time().time;
    event["wallTime"] = engine_.clocks().WallUnixSeconds();
    // The indent of -1 keeps the object on a single line. The replace handler swaps bytes that are
    // not valid UTF-8 for a replacement character, where the default would throw.
    writer_->Append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsFile::Flush() {
    writer_->Flush();
}

TypedAnalyticsService::TypedAnalyticsService(Engine& engine) : file_(engine, "typed.jsonl") {}

TypedAnalyticsService::~TypedAnalyticsService() = default;

void TypedAnalyticsService::Initialize() {
    // Repeated calls write no second initialize event.
    if (!initialized_) {
        initialized_ = true;
        file_.Write({{"kind", "initialize"}});
    }
}

// An uninitialised service sends nothing, as the device's own would.
void TypedAnalyticsService::NewProgressionEvent(ProgressionStatus status,
                                                const std::string& progression) {
    if (!initialized_) {
        return;
    }
    file_.Write({{"kind", "progression"},
                 {"status", status == ProgressionStatus::Start ? "Start" : "Complete"},
                 {"progression", progression}});
}

void TypedAnalyticsService::NewDesignEvent(const std::string& eventName) {
    if (!initialized_) {
        return;
    }
    file_.Write({{"kind", "design"}, {"event", eventName}});
}

void TypedAnalyticsService::NewAdEvent(const std::string& action, const std::string& adType,
                                       const std::string& network, const std::string& placement) {
    if (!initialized_) {
        return;
    }
    file_.Write({{"kind", "ad"},
                 {"action", action},
                 {"adType", adType},
                 {"network", network},
                 {"placement", placement}});
}

void TypedAnalyticsService::Flush() {
    file_.Flush();
}

EventAnalyticsService::EventAnalyticsService(Engine& engine)
    : file_(engine, "events.jsonl"), directory_(AnalyticsDirectory(engine).string()) {}

EventAnalyticsService::~EventAnalyticsService() {
    // Destroying a std::thread that is still joinable terminates the program, so shutdown waits
    // for the check to end.
    if (check_ && check_->joinable()) {
        check_->join();
    }
}

void EventAnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> callback) {
    // A second check blocks its caller until the first has ended, callback included; only then may
    // check_ be replaced.
    if (check_ && check_->joinable()) {
        check_->join();
    }
    // The one prerequisite here: a directory the events can be written into.
    check_ =
        std::make_unique<std::thread>([directory = directory_, callback = std::move(callback)] {
            // Works on its own copies of the directory and the callback, not on the service's
            // members. A directory that already exists is no error.
            std::error_code error;
            std::filesystem::create_directories(directory, error);
            const std::filesystem::path probe = std::filesystem::path(directory) / ".probe";
            bool writable = false;
            if (!error) {
                // If the file does not open, the write fails too and writable stays false. The
                // block closes the file before the probe is removed.
                std::ofstream file(probe, std::ios::binary | std::ios::trunc);
                writable = static_cast<bool>(file << "ok");
            }
            std::filesystem::remove(probe, error);
            callback(writable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
        });
}

void EventAnalyticsService::LogEvent(const std::string& name) {
    file_.Write({{"kind", "event"}, {"name", name}});
}

void EventAnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                     const std::string& value) {
    // The doubled braces make an object of one pair: parameter level with value 7 is written as
    // "parameters":{"level":"7"}.
    file_.Write({{"kind", "event"}, {"name", name}, {"parameters", {{parameter, value}}}});
}

void EventAnalyticsService::Flush() {
    file_.Flush();
}

}  // namespace platform
