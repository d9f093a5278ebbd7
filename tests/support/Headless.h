#pragma once
// Runs the real brimvale-headless program with a script on standard input and collects its
// answers, one parsed JSON value per line.

#include <sys/types.h>

#include <nlohmann/json.hpp>

#include <optional>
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

// The game as a child process that the test reads line by line and may kill at any moment.
class HeadlessChild {
public:
    // The script is written at once and standard input closed; it must fit the pipe (64 KiB).
    HeadlessChild(const std::vector<std::string>& arguments, const std::string& script);
    ~HeadlessChild();
    HeadlessChild(const HeadlessChild&) = delete;
    HeadlessChild& operator=(const HeadlessChild&) = delete;

    // The next answer line, or nullopt once the output has ended or `timeoutMs` passed.
    std::optional<std::string> ReadLine(int timeoutMs);
    // SIGKILL: no quit, no save, nothing flushed.
    void Kill();
    // Waits for the end; the exit code, or -1 when it was killed by a signal.
    int Wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool ended_ = false;
};
// Any program of build/bin the same way, with `environment` ("NAME=value") added to ours.
HeadlessRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& script, const std::vector<std::string>& environment = {},
                       bool keepErrors = false);

}  // namespace testsupport
