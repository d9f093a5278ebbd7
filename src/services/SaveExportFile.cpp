/*
 * Wraps a saved game's text in a JSON envelope with a format name, a version and a checksum,
 * unwraps it again, and moves such files to and from disk. Compose and StoredTextOf work on text
 * alone; Read and Write touch the disk and know nothing of the envelope. An export therefore runs
 * Compose and then Write, an import Read and then StoredTextOf. Write first asks RefusedTarget,
 * which keeps exports out of the guarded paths its caller passes. Read, StoredTextOf and Write
 * signal failure by an empty optional or false, with the reason given through FailWith.
 */
#include "services/SaveExportFile.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/FailWith.h"
#include "platform/codec/Sha256.h"
#include "platform/store/AtomicFile.h"

namespace Brimvale::Services {
namespace {

namespace fs = std::filesystem;

// The file layer's messages start a sentence ("Cannot read ..."); ours continue one.
std::string Continuing(std::string message) {
    if (!message.empty()) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    }
    return message;
}

std::string Quoted(const fs::path& file) {
    return "'" + file.string() + "'";
}

// The path as the file system resolves it, so that a guarded file is recognised by any name.
fs::path Resolved(const fs::path& path) {
    std::error_code failure;
    // weakly_canonical resolves the part of the path that exists and accepts a tail that does not,
    // such as a new export file. If it fails, the path is only tidied as text.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, failure), failure);
    if (failure || resolved.empty()) {
        resolved = path.lexically_normal();
    }
    // A trailing slash leaves an empty last component; dropping it turns "saves/" into "saves", so
    // that IsGuarded compares like with like.
    return resolved.filename().empty() ? resolved.parent_path() : resolved;
}

bool IsGuarded(const fs::path& file, std::span<const SaveExportFile::Guarded> guarded) {
    const fs::path target = Resolved(file);
    return std::any_of(guarded.begin(), guarded.end(), [&](const SaveExportFile::Guarded& guard) {
        const fs::path path = Resolved(guard.path);
        // Compared by path component, not by character: a guarded folder /a/save covers
        // /a/save/x.json but not /a/saves/x.json.
        if (guard.folder) {
            const auto [inGuard, inTarget] =
                std::mismatch(path.begin(), path.end(), target.begin(), target.end());
            return inGuard == path.end();
        }
        // A guarded file also covers neighbours whose names begin with its own: game.json guards
        // game.json.bak in the same folder.
        return target.parent_path() == path.parent_path() &&
               target.filename().string().starts_with(path.filename().string());
    });
}

// Why the path cannot be taken as a file, if it cannot.
std::optional<std::string> NotAFile(const fs::path& file, const fs::file_status& status) {
    // A path with nothing there passes, since an export may create the file; Read handles a
    // missing file before calling this.
    if (fs::is_directory(status)) {
        return Quoted(file) + " is a folder, not a file";
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Quoted(file) + " is not a regular file";
    }
    return std::nullopt;
}

}  // namespace

std::string SaveExportFile::Compose(const std::string& storedText, const std::string& exportedAt) {
    // The saved game goes in as one string, not as nested JSON, so its exact text comes back and
    // the checksum still fits. dump throws if a string is not valid UTF-8.
    const nlohmann::ordered_json file{{"format", format},
                                      {"version", version},
                                      {"exportedAt", exportedAt},
                                      {"sha256", platform::codec::Sha256Hex(storedText)},
                                      {"document", storedText}};
    return file.dump(2) + "\n";
}

std::optional<std::string> SaveExportFile::StoredTextOf(const std::string& fileText,
                                                        std::string* error) {
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(fileText, nullptr, false);
    std::optional<std::string> text;
    // The order matters: each branch relies on the ones before it, because reading a missing key
    // of a const JSON value is undefined and get throws on a wrong type. The messages have no
    // subject, leaving room for the file's name in front.
    if (file.is_discarded()) {
        FailWith(error, "is not an exported saved game: it is not JSON");
    } else if (!file.is_object() || !file.contains("format") || !file["format"].is_string()) {
        FailWith(error, "is not an exported saved game: it names no \"format\"");
    } else if (file["format"] != format) {
        FailWith(error, fmt::format("is not a saved game of Brimvale: its format is \"{}\"",
                                    file["format"].get<std::string>()));
    } else if (!file.contains("version") || !file["version"].is_number_integer() ||
               file["version"].get<int64_t>() < 1) {
        FailWith(error, "is damaged: its \"version\" is not a whole number from 1");
    } else if (file["version"].get<int64_t>() > version) {
        FailWith(error, fmt::format("comes from a newer version of the game (export version {}; "
                                    "this one reads version {})",
                                    file["version"].get<int64_t>(), version));
    } else if (!file.contains("document") || !file["document"].is_string()) {
        FailWith(error, "is damaged: it holds no saved game");
    } else if (!file.contains("sha256") ||
               file["sha256"] != platform::codec::Sha256Hex(file["document"].get<std::string>())) {
        FailWith(error, "is damaged: its saved game does not match its checksum");
    } else {
        text = file["document"].get<std::string>();
    }
    return text;
}

std::optional<std::string> SaveExportFile::Read(const fs::path& file, std::string* error) {
    std::error_code failure;
    const fs::file_status status = fs::status(file, failure);
    // Tested before the error code, because a missing file can set that as well.
    if (status.type() == fs::file_type::not_found) {
        FailWith(error, "there is no file " + Quoted(file));
        return std::nullopt;
    }
    if (failure) {
        FailWith(error, "cannot read " + Quoted(file) + ": " + failure.message());
        return std::nullopt;
    }
    if (auto why = NotAFile(file, status)) {
        FailWith(error, *why);
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not loaded into memory. If the size cannot
    // be had, the read goes on and reports its own error.
    const std::uintmax_t size = fs::file_size(file, failure);
    if (!failure && size > largestFile) {
        FailWith(error,
                 fmt::format("{} is too large to be a saved game ({} bytes)", Quoted(file), size));
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = platform::AtomicFile::ReadWhole(file, &why);
    if (!text) {
        // A failed read without a reason is reported as a missing file, as when the file vanished
        // after the status check.
        FailWith(error, why.empty() ? "there is no file " + Quoted(file) : Continuing(why));
    }
    return text;
}

std::optional<std::string> SaveExportFile::RefusedTarget(const fs::path& file,
                                                         std::span<const Guarded> guarded) {
    std::error_code failure;
    if (auto why = NotAFile(file, fs::status(file, failure))) {
        return why;
    }
    // Catches an empty path, and one ending in a slash where no folder exists; an existing folder
    // was refused above.
    if (file.filename().empty()) {
        return "no file was named";
    }
    if (IsGuarded(file, guarded)) {
        return Quoted(file) + " is the game's own save; an export never writes there";
    }
    // A bare name such as "save.json" has no parent path and belongs to the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, failure)) {
        return "there is no folder " + Quoted(folder);
    }
    return std::nullopt;
}

bool SaveExportFile::Write(const fs::path& file, const std::string& bytes,
                           std::span<const Guarded> guarded, std::string* error) {
    if (auto why = RefusedTarget(file, guarded)) {
        return FailWith(error, *why);
    }
    std::string why;
    if (!platform::AtomicFile::WriteAtomically(file, bytes, &why)) {
        return FailWith(error, Continuing(why));
    }
    return true;
}

}  // namespace Brimvale::Services
