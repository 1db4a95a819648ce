// The command line of zpk: the command, its operands and its options, and the help texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zpk {

// Exit status: success, a checksum that does not match (or packs that differ), a usage or file
// error.
constexpr int kExitOk = 0;
constexpr int kExitMismatch = 1;
constexpr int kExitError = 2;

struct Options {
    std::string command;
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    bool replace = false;  // extract: empty a folder that is not empty
    bool timings = false;  // pack: show where the time went
    bool zlib = false;     // pack, build: members as zlib's compress2 at level 9 makes them
    unsigned threads = 0;  // pack, extract, build, diff, verify --all: 0 = one per core
    bool expect = false;   // verify: compare with a given value
    std::uint32_t expectLow = 0;
    std::int32_t expectHigh = 0;
    bool checksumOnly = false;  // verify: the checksum alone, not the members and the layout
    bool all = false;           // verify: every pack of a data tree against its catalog
    std::string root;           // build, verify --all: the data tree given with --root
    std::string catalog;        // verify: the catalog to take the value from; build: where to
                                // write it
    bool json = false;          // list, info, verify, diff, sum, build: JSON output
    bool namesOnly = false;     // diff: the names of the members that differ
    // pack, build: the creation time (--time, else SOURCE_DATE_EPOCH); sum: a folder's
    std::optional<std::uint64_t> created;
};

// Parses the arguments after the program's name; false with `error` set for a command line that
// makes no sense.
bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& error);

// The help text of one command, or the general one for an empty or unknown command.
const char* HelpText(const std::string& command);

}  // namespace zpk
