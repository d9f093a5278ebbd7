#pragma once
// Runs the real brimvale-headless program with a script on standard input and collects its
// answers, one parsed JSON value per line.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

struct HeadlessRun {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;
};

// `arguments` are passed as they are (no shell is involved).
HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script);

}  // namespace testsupport
