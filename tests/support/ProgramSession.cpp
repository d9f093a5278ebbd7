/*
 * Keeps a program running as a child process and talks to it one command at a time, writing a line
 * and reading back a line of JSON. Run reports trouble as an object with an error field, and
 * Finish closes the pipes, reaps the child and gives its exit code.
 */
#include "support/ProgramSession.h"

#include "support/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

ProgramSession::ProgramSession(const std::string& name, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
    // A program that has ended must fail the next write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    const SpawnedProgram program = Spawn(name, arguments, environment);
    child_ = program.pid;
    input_ = program.input;
    output_ = program.output;
}

ProgramSession::~ProgramSession() {
    // Skipped when the test has already called Finish, which clears child_.
    if (child_ > 0) {
        Run("quit", 30);
        Finish();
    }
}

nlohmann::json ProgramSession::Run(const std::string& command, double seconds) {
    if (input_ < 0) {
        return {{"error", "the program is not running"}};
    }
    const std::string line = command + "\n";
    if (write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return {{"error", "the program stopped reading"}};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // One deadline covers the whole answer: if the first piece takes 12 of 30 seconds, the next
    // poll gets at most 18000 ms.
    while (pending_.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{output_, POLLIN, 0};
        // The time left is checked first, because a negative timeout would make poll wait without
        // limit.
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return {{"error", "no answer to \"" + command + "\""}};
        }
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            return {{"error", "the program ended before answering \"" + command + "\""}};
        }
        pending_.append(buffer, static_cast<size_t>(got));
    }
    const size_t end = pending_.find('\n');
    const std::string answer = pending_.substr(0, end);
    // Whatever follows the newline stays in pending_ for the next call.
    pending_.erase(0, end + 1);
    return nlohmann::json::parse(answer, nullptr, false);
}

int ProgramSession::Finish() {
    if (child_ <= 0) {
        return -1;
    }
    // Closed before waiting, so a program still reading commands sees the end of its input and can
    // exit. With input_ at -1, a later Run answers with an error.
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
