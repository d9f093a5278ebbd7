#include "support/Headless.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

HeadlessChild::HeadlessChild(const std::vector<std::string>& arguments, const std::string& script) {
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        ended_ = true;
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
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
    output_ = output[0];
    [[maybe_unused]] const ssize_t written = write(input[1], script.data(), script.size());
    close(input[1]);
}

HeadlessChild::~HeadlessChild() {
    if (pid_ > 0) {
        Kill();
        Wait();
    }
    if (output_ >= 0) {
        close(output_);
    }
}

std::optional<std::string> HeadlessChild::ReadLine(int timeoutMs) {
    for (;;) {
        if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        if (ended_ || output_ < 0) {
            return std::nullopt;
        }
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return std::nullopt;
        }
        char chunk[4096];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            ended_ = true;
            continue;
        }
        buffered_.append(chunk, static_cast<size_t>(got));
    }
}

void HeadlessChild::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
    }
}

int HeadlessChild::Wait() {
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script) {
    HeadlessChild child(arguments, script);
    HeadlessRun run;
    constexpr int kNoTimeout = -1;
    while (auto line = child.ReadLine(kNoTimeout)) {
        run.answers.push_back(nlohmann::json::parse(*line, nullptr, false));
    }
    run.exitCode = child.Wait();
    return run;
}

}  // namespace testsupport
