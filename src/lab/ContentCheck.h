#pragma once
// Loads every content file the way the game does and reports every fault it finds.

#include <filesystem>
#include <string>
#include <vector>

namespace Brimvale {

struct ContentReport {
    int filesChecked = 0;
    std::vector<std::string> errors;  // each names the file, the object or record, and the field
};

ContentReport CheckContent(const std::filesystem::path& contentRoot);

}  // namespace Brimvale
