/*
 * Forks a child whose standard input and output are joined to two pipes, replaces it with the
 * named program and hands the other ends to the caller.
 */
#include "support/Spawn.h"

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

SpawnedProgram Spawn(const std::string& name, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, int errors) {
    int input[2];
    int output[2];
    SpawnedProgram spawned;
    // Without pipes the result keeps its defaults, so a pid of -1 tells the caller that nothing
    // was started.
    if (pipe(input) != 0 || pipe(output) != 0) {
        return spawned;
    }
    spawned.pid = fork();
    if (spawned.pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors >= 0 ? errors : open("/dev/null", O_WRONLY), STDERR_FILENO);
        close(input[1]);
        close(output[0]);
        for (const std::string& entry : environment) {
            // putenv keeps the pointer itself, not a copy; the strings stay alive in the child
            // until execv.
            putenv(const_cast<char*>(entry.c_str()));
        }
        const std::string program = std::string(BRIMVALE_BIN_DIR) + "/" + name;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    close(input[0]);
    // While the parent held this end open, reading the output would never reach its end.
    close(output[1]);
    spawned.input = input[1];
    spawned.output = output[0];
    return spawned;
}

}  // namespace testsupport
