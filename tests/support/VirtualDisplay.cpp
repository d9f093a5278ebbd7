/*
 * Starts Xvfb as a child process and reads the display number it chose from a pipe. A number gives
 * the display its name; otherwise the name stays empty and the reason is set. The destructor stops
 * the server and reaps it.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) {
        reason_ = "no pipe for the X server";
        return;
    }
    server_ = fork();
    if (server_ == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The server inherits the pipe's write end and is told its descriptor number as text.
        const std::string fd = std::to_string(ready[1]);
        // Large enough for a 1080 x 1920 window; -displayfd reports the display it took.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x2000x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy closed, a server that exits early ends the read at once instead of using up
    // the timeout.
    close(ready[1]);
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    // The 15 seconds apply to each byte, not to the whole answer; "99" and a newline give 99.
    while (poll(&waiting, 1, 15000) > 0) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number.push_back(c);
    }
    close(ready[0]);
    if (number.empty()) {
        reason_ = "no X server could be started (is Xvfb installed? scripts/install-deps adds it)";
        // The check matters after a failed fork: kill with -1 would signal every process it may
        // reach.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

}  // namespace testsupport
