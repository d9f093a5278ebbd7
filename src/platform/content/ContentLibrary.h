#pragma once
// Reads authored JSON files below the content root, once each.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The parsed file at root/relativePath; throws ContentError naming the file on failure.
    const nlohmann::json& Json(const std::string& relativePath);
    bool Exists(const std::string& relativePath) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache_;
};

}  // namespace platform
