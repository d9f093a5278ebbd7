#include "support/Headless.h"

#include "support/Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace testsupport {

HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script) {
    return RunProgram("brimvale-headless", arguments, script);
}

HeadlessRun RunProgram(const std::string& name, const std::vector<std::string>& arguments,
                       const std::string& script, const std::vector<std::string>& environment,
                       bool keepErrors) {
    char errorsPath[] = "/tmp/brimvale-errors-XXXXXX";
    const int errorsFile = keepErrors ? mkstemp(errorsPath) : -1;
    HeadlessRun run;
    const SpawnedProgram program = Spawn(name, arguments, environment, errorsFile);
    if (program.pid < 0) {
        return run;
    }
    // Scripts are small: they fit in the pipe before the game reads them.
    [[maybe_unused]] const ssize_t written = write(program.input, script.data(), script.size());
    close(program.input);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(program.output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(program.output);
    int status = 0;
    waitpid(program.pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (errorsFile >= 0) {
        lseek(errorsFile, 0, SEEK_SET);
        for (ssize_t got; (got = read(errorsFile, buffer, sizeof buffer)) > 0;) {
            run.errors.append(buffer, static_cast<size_t>(got));
        }
        close(errorsFile);
        unlink(errorsPath);
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return run;
}

}  // namespace testsupport
