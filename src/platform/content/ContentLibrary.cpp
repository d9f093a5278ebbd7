/*
 * Loads JSON files below a root folder and keeps each parsed result in cache_ under its relative
 * path, so a file is read and parsed once.
 */
#include "platform/content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/content/ContentError.h"

namespace platform {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

ContentLibrary::~ContentLibrary() = default;

bool ContentLibrary::Exists(const std::string& relativePath) const {
    return std::filesystem::is_regular_file(root_ / relativePath);
}

const nlohmann::json& ContentLibrary::Json(const std::string& relativePath) {
    // Later changes on disk are not seen once a path is cached.
    if (auto found = cache_.find(relativePath); found != cache_.end()) {
        return *found->second;
    }
    std::ifstream in(root_ / relativePath, std::ios::binary);
    if (!in) {
        throw ContentError(relativePath + ": file not found in " + root_.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed outside the cache, so a failure leaves no entry behind and the next call tries the
    // file again.
    auto parsed = std::make_unique<nlohmann::json>();
    try {
        *parsed = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for a double (out_of_range), alike.
        throw ContentError(relativePath + ": not valid JSON: " + error.what());
    }
    // The reference is to the separately allocated value, which stays in place when further files
    // are added.
    return *cache_.emplace(relativePath, std::move(parsed)).first->second;
}

}  // namespace platform
