// tavrel-table check: the table checks from the command line, for scripts and build logs.
#pragma once

#include <string>
#include <vector>

namespace tavrel::tool {

// Runs "check" with the words after it; the return value is the exit status: 0 when no file has
// a problem, 1 when one has, 2 when a file cannot be read or is no table.
int RunCheck(const std::vector<std::string>& words);

}  // namespace tavrel::tool
