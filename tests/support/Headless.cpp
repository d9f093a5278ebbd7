#include "support/Headless.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace testsupport {

HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script) {
    int input[2];
    int output[2];
    HeadlessRun run;
    if (pipe(input) != 0 || pipe(output) != 0) {
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(input[1]);
        close(output[0]);
        const std::string program = std::string(BRIMVALE_BIN_DIR) + "/brimvale-headless";
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // Scripts are small: they fit in the pipe before the game reads them.
    [[maybe_unused]] const ssize_t written = write(input[1], script.data(), script.size());
    close(input[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return run;
}

}  // namespace testsupport
