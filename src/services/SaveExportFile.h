#pragma once
// The file a saved game is exported to and imported from. It is one JSON object:
//
//   {"format": "brimvale-saved-game", "version": 1, "exportedAt": "05/17/2027 14:03:00",
//    "sha256": "<digest of document>", "document": "<the saved game as the save store keeps it>"}
//
// "document" is the stored text of the save, byte for byte, so an import writes exactly what was
// exported. "format" tells this game's exports from other files, "version" from exports of a
// newer build, "sha256" a file damaged on the way. Readers ignore members they do not know.
// Paths are only ever file paths: nothing here runs a shell or expands anything in them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Brimvale::Services {

class SaveExportFile {
public:
    static constexpr const char* format = "brimvale-saved-game";
    static constexpr int version = 1;
    // Far beyond any real save; a larger file is not read into memory.
    static constexpr std::uintmax_t largestFile = 64ull << 20;

    static std::string Compose(const std::string& storedText, const std::string& exportedAt);
    // The stored text inside an export; nullopt, with the reason in *error, for a file that is
    // not an export of this game, comes from a newer version or is damaged.
    static std::optional<std::string> StoredTextOf(const std::string& fileText, std::string* error);

    // The whole file, after checking that it is a readable regular file of a sensible size;
    // nullopt, with the reason in *error, otherwise.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error);
    // A path an export must never write: a folder and everything in it, or a file and its
    // companions (the same name with a suffix, as a database's journal).
    struct Guarded {
        std::filesystem::path path;
        bool folder = false;
    };
    // Why the file cannot be written: it is a folder or anything but a regular file, its folder
    // is missing, or it is guarded. nullopt when it may be written.
    static std::optional<std::string> RefusedTarget(const std::filesystem::path& file,
                                                    std::span<const Guarded> guarded);
    // Writes the bytes atomically, unless the target is refused (false, the reason in *error).
    static bool Write(const std::filesystem::path& file, const std::string& bytes,
                      std::span<const Guarded> guarded, std::string* error);
};

}  // namespace Brimvale::Services
