#pragma once
// Starting a program of build/bin with its standard input and output on pipes.

#include <sys/types.h>
#include <string>
#include <vector>

namespace testsupport {

struct SpawnedProgram {
    pid_t pid = -1;
    int input = -1;   // write end: the program's standard input
    int output = -1;  // read end: the program's standard output
};

// `environment` entries ("NAME=value") are added to ours; standard error goes to `errors`, or
// nowhere when it is -1. No shell is involved.
SpawnedProgram Spawn(const std::string& name, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, int errors = -1);

}  // namespace testsupport
