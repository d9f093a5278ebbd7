#pragma once
// The two analytics services, kept on this machine: each appends one JSON object per event to
// its own file under <data dir>/analytics, with the game time and the wall time. The typed one
// takes progression, design and advert events; the other takes named events with an optional
// text parameter and only after its prerequisite check has reported the service available.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "platform/time/Engine.h"

namespace platform {

class JsonLinesWriter;

// Shared by both services: stamps the times and hands the line to the writer.
class AnalyticsFile {
public:
    AnalyticsFile(Engine& engine, const std::string& fileName);
    ~AnalyticsFile();
    void Write(nlohmann::ordered_json event);
    void Flush();
    JsonLinesWriter& Writer() { return *writer_; }

private:
    Engine& engine_;
    std::unique_ptr<JsonLinesWriter> writer_;
};

class TypedAnalyticsService : public EngineFacility {
public:
    enum class ProgressionStatus { Start, Complete };

    explicit TypedAnalyticsService(Engine& engine);
    ~TypedAnalyticsService() override;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression);
    void NewDesignEvent(const std::string& eventName);
    void NewAdEvent(const std::string& action, const std::string& adType,
                    const std::string& network, const std::string& placement);
    void Flush();

private:
    AnalyticsFile file_;
    bool initialized_ = false;
};

class EventAnalyticsService : public EngineFacility {
public:
    enum class DependencyStatus { Available, UnavailableOther };

    explicit EventAnalyticsService(Engine& engine);
    ~EventAnalyticsService() override;

    // Runs on a worker thread and calls back there: the callback must only set a flag.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void Flush();
    const std::string& AppName() const { return appName_; }

private:
    AnalyticsFile file_;
    std::string directory_;
    std::string appName_ = "[DEFAULT]";
    std::unique_ptr<std::thread> check_;
};

}  // namespace platform
