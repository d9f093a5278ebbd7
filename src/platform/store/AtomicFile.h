#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target, is synced
// and renamed over it, so a crash leaves either the old content or the new, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // On failure the target is untouched, no temporary file is left, and the reason goes to
    // *error (or to the log when error is null).
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string* error = nullptr);

    // The whole content, or nullopt when the file is absent or cannot be read. An absent file
    // is no error; any other failure goes to *error, or to the log when error is null.
    static std::optional<std::string> ReadWhole(const std::filesystem::path& path,
                                                std::string* error = nullptr);
};

}  // namespace platform
