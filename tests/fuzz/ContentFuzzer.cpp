// Fuzzes the content loader: the build settings and the balance records. The real content is
// copied once; each input replaces one of its files and the loader reads the whole set. Bad
// content must end in a ContentError naming the file, never in a crash or another failure.
//
// The first byte picks the file (build.json or one of data/*.json, in name order); the rest is
// its new text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataLibrary.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path root;
std::vector<fs::path> files;  // relative to the root
std::vector<std::string> originals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::log::SetConsoleLevel(platform::LogLevel::Error);
    char pattern[] = "/tmp/brimvale-fuzz-content-XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (directory == nullptr) {
        std::abort();
    }
    root = directory;
    const fs::path content = BRIMVALE_CONTENT_DIR;
    fs::copy(content / "build.json", root / "build.json");
    fs::copy(content / "data", root / "data");
    files.push_back("build.json");
    std::vector<fs::path> data;
    for (const auto& entry : fs::directory_iterator(root / "data")) {
        data.push_back(fs::relative(entry.path(), root));
    }
    std::sort(data.begin(), data.end());
    files.insert(files.end(), data.begin(), data.end());
    for (const fs::path& file : files) {
        originals.push_back(ReadFile(root / file));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t chosen = data[0] % files.size();
    WriteFile(root / files[chosen], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        platform::ContentLibrary content(root);
        platform::BuildSettings::Load(content);
        Brimvale::Data::DataLibrary::Load(content);
    } catch (const platform::ContentError&) {
        // The loader's answer to bad content.
    }
    WriteFile(root / files[chosen], originals[chosen]);
    return 0;
}
