/*
 * Sends each log line to the console logger and to every LogCapture alive at the time. Captures
 * form a stack linked through `outer_`, with `activeCapture` at its top, and nested ones all
 * receive the line. They must be destroyed in reverse order of creation, because each destructor
 * makes its own outer capture the top again.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {
namespace {

LogCapture* activeCapture = nullptr;

spdlog::logger& Logger() {
    // Built once, on first use; spdlog refuses to register a second logger under the same name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = spdlog::stderr_color_mt("brimvale");
        made->set_pattern("[%l] %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture = activeCapture; capture != nullptr; capture = capture->outer_) {
        capture->lines_.push_back({level, std::string(text)});
    }
    Logger().log(ToSpdlog(level), text);
}

void SetConsoleLevel(LogLevel level) {
    // Affects the console only: captures still receive lines below this level.
    Logger().set_level(ToSpdlog(level));
}

}  // namespace log

LogCapture::LogCapture() : outer_(activeCapture) {
    activeCapture = this;
}

LogCapture::~LogCapture() {
    activeCapture = outer_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace platform
