// Runs a built program for the end-to-end tests of the command-line tools and catches what it
// prints and the status it exits with.
#pragma once

#include <string>
#include <vector>

#include "TestFiles.h"

namespace base::test {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with the arguments (and `env`, settings of the environment put before the
// command, such as "LC_ALL=C"), its output caught in files of `dir`. On Windows the command goes
// through cmd.exe, elsewhere through the shell.
ProgramResult RunProgram(const TempDir& dir, const std::string& program,
                         const std::vector<std::string>& args, const std::string& env = "");

}  // namespace base::test
