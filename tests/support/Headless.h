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
    std::string errors;  // standard error, when asked for
};

// `arguments` are passed as they are (no shell is involved).
HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script);

// Any program of build/bin the same way, with `environment` ("NAME=value") added to ours.
HeadlessRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& script, const std::vector<std::string>& environment = {},
                       bool keepErrors = false);

}  // namespace testsupport
