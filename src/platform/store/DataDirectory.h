#pragma once
// Where the game keeps its settings store and files: the --data-dir override when given,
// else $XDG_DATA_HOME/brimvale, else $HOME/.local/share/brimvale.

#include <filesystem>

namespace platform {

class DataDirectory {
public:
    // An empty result (logged) when there is no override and neither variable is usable.
    static std::filesystem::path Resolve(const std::filesystem::path& overridePath = {});

    // Creates the directory and its parents when missing; false (logged) when that fails or
    // the path is not a directory.
    static bool EnsureExists(const std::filesystem::path& directory);
};

}  // namespace platform
