#pragma once
// A program of build/bin driven one console command at a time: each command is written to its
// standard input and its one-line answer read back, so a test can use what an answer says in
// the next command. A program that stops answering fails the command instead of hanging.

#include <nlohmann/json.hpp>

#include <sys/types.h>
#include <string>
#include <vector>

namespace testsupport {

class ProgramSession {
public:
    ProgramSession(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
    // Quits the program (when it still runs) and waits for it.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The answer, or {"error": "..."} when the program gave none within `seconds`.
    nlohmann::json Run(const std::string& command, double seconds = 60);
    // Ends the input and waits; the exit code.
    int Finish();

private:
    pid_t child_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
};

}  // namespace testsupport
