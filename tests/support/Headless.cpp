/*
 * Starts programs as child processes, feeds them a script through a pipe and collects what they
 * print. HeadlessChild leaves the child running and hands out its output line by line, while
 * RunProgram blocks until the output ends, reaps the child and parses each line. Both close the
 * child's input right after the script, so the child sees the end of it.
 */
#include "support/Headless.h"

#include "support/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace testsupport {

HeadlessChild::HeadlessChild(const std::vector<std::string>& arguments, const std::string& script) {
    const SpawnedProgram program = Spawn("brimvale-headless", arguments, {});
    // After a failed start pid_ and output_ stay at -1, so ReadLine gives nullopt, Kill does
    // nothing and Wait returns -1.
    if (program.pid < 0) {
        ended_ = true;
        return;
    }
    pid_ = program.pid;
    output_ = program.output;
    [[maybe_unused]] const ssize_t written = write(program.input, script.data(), script.size());
    close(program.input);
}

HeadlessChild::~HeadlessChild() {
    if (pid_ > 0) {
        // Killed first, because Wait would otherwise block for as long as the child keeps running.
        Kill();
        Wait();
    }
    if (output_ >= 0) {
        close(output_);
    }
}

std::optional<std::string> HeadlessChild::ReadLine(int timeoutMs) {
    for (;;) {
        // Complete lines already buffered are served first, even after the output has ended. From
        // "a\nb\nc" the calls return a and b; c waits for its newline.
        if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        if (ended_ || output_ < 0) {
            return std::nullopt;
        }
        pollfd ready{output_, POLLIN, 0};
        // The timeout applies to each wait for data, so a line that arrives in pieces can take
        // longer in total.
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
    // Forgets the reaped process, so that neither a later Kill nor the destructor signals a number
    // the system may have given to another one.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

HeadlessRun RunHeadless(const std::vector<std::string>& arguments, const std::string& script) {
    return RunProgram("brimvale-headless", arguments, script);
}

HeadlessRun RunProgram(const std::string& name, const std::vector<std::string>& arguments,
                       const std::string& script, const std::vector<std::string>& environment,
                       bool keepErrors) {
    // A writable array, because mkstemp puts the real name over the X's; unlink needs that name
    // later.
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
    // Read to the end before waiting: a child with more output than the pipe holds would block on
    // writing and never exit.
    for (ssize_t got; (got = read(program.output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(program.output);
    int status = 0;
    waitpid(program.pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (errorsFile >= 0) {
        // The child's writes moved the offset of the shared open file, so reading has to begin
        // from the start again.
        lseek(errorsFile, 0, SEEK_SET);
        for (ssize_t got; (got = read(errorsFile, buffer, sizeof buffer)) > 0;) {
            run.errors.append(buffer, static_cast<size_t>(got));
        }
        close(errorsFile);
        unlink(errorsPath);
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value and the answers
        // still match the lines one to one.
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return run;
}

}  // namespace testsupport
