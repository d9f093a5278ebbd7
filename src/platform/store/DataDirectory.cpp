/*
 * Chooses the data directory from the override or the environment, and separately makes sure that
 * it exists. Resolve touches no disk, and its empty path for "none found" is refused by
 * EnsureExists, so the two can be called one after the other.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Only absolute values count: a relative XDG path is to be ignored.
std::filesystem::path AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty are treated alike, and a relative value gives an empty path too, so callers
    // have one test to make.
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& overridePath) {
    if (!overridePath.empty()) {
        // Taken as given: unlike the variables, an override may be relative.
        return overridePath;
    }
    if (auto xdg = AbsoluteVariable("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "brimvale";
    }
    if (auto home = AbsoluteVariable("HOME"); !home.empty()) {
        return home / ".local" / "share" / "brimvale";
    }
    log::Error(
        "Cannot find the data directory: neither XDG_DATA_HOME nor HOME is set; "
        "pass --data-dir");
    return {};
}

bool DataDirectory::EnsureExists(const std::filesystem::path& directory) {
    if (directory.empty()) {
        log::Error("Cannot create the data directory: no path");
        return false;
    }
    std::error_code code;
    // The return value is false also for a directory that was already there, so only the error
    // code tells of a failure.
    std::filesystem::create_directories(directory, code);
    if (code) {
        log::Error("Cannot create the data directory '{}': {}", directory.string(), code.message());
        return false;
    }
    if (!std::filesystem::is_directory(directory, code)) {
        log::Error("Cannot use the data directory '{}': it is not a directory", directory.string());
        return false;
    }
    return true;
}

}  // namespace platform
