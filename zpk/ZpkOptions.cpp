/*
 * Turns the words after the program's name into an Options value and refuses command lines that
 * make no sense. ParseOptions walks the words once: the first word that is not an option is the
 * command, later ones are operands, and each dashed word goes to ParseOption, which may consume
 * the words after it as values. Then CheckCommand looks the command up, resolves the data tree for
 * build and verify --all, checks the operand count, and lets TakesTheOptions refuse options the
 * command does not take. Only after all that does it fill in the creation time from
 * SOURCE_DATE_EPOCH. --help and --version bypass every check after parsing.
 */
#include "ZpkOptions.h"

#include <cstring>

#include "HostText.h"
#include "ZpkTime.h"

namespace zpk {
namespace {

// The commands and the operands each takes.
struct CommandShape {
    const char* name;
    // This is an exact count: CheckCommand refuses both fewer and more operands. verify counts one
    // here both for PACK and for the ROOT of verify --all.
    std::size_t operands;
};

// The commands ParseOptions accepts. help is handled before this lookup and is not listed.
const CommandShape kCommands[] = {
    {"list", 1},   {"info", 1},  {"pack", 2}, {"extract", 2},
    {"verify", 1}, {"build", 1}, {"diff", 2}, {"sum", 1},
};

const CommandShape* FindCommand(const std::string& name) {
    for (const CommandShape& shape : kCommands) {
        if (name == shape.name) return &shape;
    }
    return nullptr;
}

// Reads a non-empty run of decimal digits only, with no sign or spaces, and fails as soon as the
// value exceeds limit. Every caller's limit is at most 0xFFFFFFFF, so value * 10 + 9 cannot
// overflow 64 bits before the check. Leading zeros are fine: "0007" with limit 1024 gives 7. On
// failure, value may hold a partial result.
bool ParseUnsigned(const char* text, std::uint64_t limit, std::uint64_t& value) {
    if (!*text) return false;
    value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > limit) return false;
    }
    return true;
}

// Accepts an optional leading minus, then digits. The negative range is one larger, so
// "-2147483648" fits while "2147483648" fails. A plus sign or a lone "-" fails, the latter because
// nothing is left for ParseUnsigned.
bool ParseSigned32(const char* text, std::int32_t& value) {
    const bool negative = *text == '-';
    std::uint64_t magnitude;
    if (!ParseUnsigned(text + negative, negative ? 0x80000000ull : 0x7FFFFFFFull, magnitude)) {
        return false;
    }
    // Negates in unsigned arithmetic, so a magnitude of 0x80000000 never has to be a positive
    // int32. For "-5": 0 - 5 wraps to 2^64 - 5, whose low 32 bits convert to -5.
    value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

bool Fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

const char kTimeForm[] =
    "--time takes the creation time as a count of 100-nanosecond intervals since 1601 or as "
    "an ISO 8601 UTC time such as 2024-05-01T12:00:00Z";

// Reads the option `word` (and its values after it, moving `i` past them). False with `error`
// set for an unknown option or a value that does not fit.
bool ParseOption(const std::vector<std::string>& words, std::size_t& i, Options& options,
                 std::string& error) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    // Maps each flag option to the Options member it sets. Words that take a value or are unknown
    // end at nullptr. Repeating a flag is not an error.
    bool* flag = word == "--help" || word == "-h" ? &options.help
                 : word == "--version"            ? &options.version
                 : word == "--replace"            ? &options.replace
                 : word == "--timings"            ? &options.timings
                 : word == "--zlib"               ? &options.zlib
                 : word == "--checksum-only"      ? &options.checksumOnly
                 : word == "--all"                ? &options.all
                 : word == "--json"               ? &options.json
                 : word == "--names-only"         ? &options.namesOnly
                                                  : nullptr;
    if (flag) return *flag = true;
    // The next word is taken even when it starts with a dash, so --catalog --json sets the catalog
    // to "--json". Only a missing or empty word is refused.
    if (word == "--catalog" || word == "--root") {
        if (!hasValue || words[i + 1].empty()) {
            return Fail(error, word + (word == "--root" ? " takes a folder" : " takes a file"));
        }
        (word == "--root" ? options.root : options.catalog) = words[++i];
        return true;
    }
    if (word == "--threads") {
        std::uint64_t threads;
        // The short-circuit on hasValue means i only advances when a word follows. Refusing 0 here
        // is what lets threads == 0 mean "not given" in TakesTheOptions.
        if (!hasValue || !ParseUnsigned(words[++i].c_str(), 1024, threads) || threads == 0) {
            return Fail(error, "--threads takes a number from 1 to 1024");
        }
        options.threads = static_cast<unsigned>(threads);
        return true;
    }
    if (word == "--time") {
        std::uint64_t created = 0;
        // Any accepted value, even 0, makes created present. TakesTheOptions and
        // TakeSourceDateEpoch test that presence, not the value.
        if (!hasValue || !ParseCreatedTime(words[++i], created)) return Fail(error, kTimeForm);
        options.created = created;
        return true;
    }
    if (word == "--expect") {
        std::uint64_t low;
        // Consumes both words even if they start with a dash, so a negative HIGH such as -1 is
        // read here as a value and never reaches the loop as an unknown option.
        if (i + 2 >= words.size() || !ParseUnsigned(words[i + 1].c_str(), 0xFFFFFFFFull, low) ||
            !ParseSigned32(words[i + 2].c_str(), options.expectHigh)) {
            return Fail(error,
                        "--expect takes LOW (0 to 4294967295) and HIGH (-2147483648 to "
                        "2147483647)");
        }
        options.expect = true;
        options.expectLow = static_cast<std::uint32_t>(low);
        i += 2;
        return true;
    }
    return Fail(error, "unknown option '" + word + "'");
}

// Whether `command` takes every option that was given.
bool TakesTheOptions(const Options& o) {
    const std::string& c = o.command;
    const auto among = [&c](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (c == name) return true;
        }
        return false;
    };
    const bool allVerify = c == "verify" && o.all;
    // Each term reads "option absent, or the command takes it". threads is 0 when absent, and
    // created is tested for presence. SOURCE_DATE_EPOCH has not been applied yet, so only --time
    // is checked here.
    return (!o.replace || c == "extract") && (!o.timings || c == "pack") &&
           (!o.threads || among({"pack", "extract", "build", "diff"}) || allVerify) &&
           (!o.zlib || among({"pack", "build"})) && (!o.expect || (c == "verify" && !o.all)) &&
           (!o.checksumOnly || c == "verify") && (!o.all || c == "verify") &&
           (o.catalog.empty() || among({"verify", "build"})) &&
           (!o.json || among({"list", "info", "verify", "diff", "sum", "build"})) &&
           (!o.namesOnly || c == "diff") && (!o.created || among({"pack", "build", "sum"}));
}

// The data tree of build and verify --all: ROOT, else --root, else BRISKO_ROOT, as Brisko takes
// it. False when both ROOT and --root are given.
bool ResolveRoot(Options& options) {
    // With an operand given, --root must be absent. Without one, the root comes from --root, then
    // BRISKO_ROOT. If both are empty, nothing is added, and the count check then reports "build
    // takes 1 argument".
    if (!options.operands.empty()) return options.root.empty();
    const std::string root =
        options.root.empty() ? base::EnvironmentVariable("BRISKO_ROOT") : options.root;
    if (!root.empty()) options.operands.push_back(root);
    return true;
}

// pack and build without --time take SOURCE_DATE_EPOCH when it is set.
bool TakeSourceDateEpoch(Options& options, std::string& error) {
    // A created value already set by --time, even 0, wins over the environment.
    if (options.created || (options.command != "pack" && options.command != "build")) return true;
    const std::string epoch = base::EnvironmentVariable("SOURCE_DATE_EPOCH");
    if (epoch.empty()) return true;
    std::uint64_t created = 0;
    // A set but unreadable value is an error, not ignored. For example "1.5" or "-1" fails.
    if (!ParseSourceDateEpoch(epoch, created)) {
        return Fail(error, "SOURCE_DATE_EPOCH is not a whole number of seconds since 1970: '" +
                               epoch + "'");
    }
    options.created = created;
    return true;
}

// The checks once every word is read.
bool CheckCommand(Options& options, std::string& error) {
    const std::string& c = options.command;
    const CommandShape* shape = FindCommand(c);
    if (!shape) return Fail(error, "unknown command '" + c + "'");
    // Resolved before the operand count check because it may add the very operand that check
    // needs.
    const bool treeCommand = c == "build" || (c == "verify" && options.all);
    if (treeCommand && !ResolveRoot(options)) {
        return Fail(error, "ROOT and --root cannot be given together");
    }
    if (!treeCommand && !options.root.empty()) {
        return Fail(error, "an option was given that " + c + " does not take");
    }
    // verify --all still expects the one ROOT operand, reported as "verify --all takes 1
    // argument".
    if (options.operands.size() != shape->operands) {
        return Fail(error, c + (options.all ? " --all" : "") + " takes " +
                               std::to_string(shape->operands) +
                               (shape->operands == 1 ? " argument" : " arguments"));
    }
    if (!TakesTheOptions(options)) {
        return Fail(error, "an option was given that " + c + " does not take");
    }
    // Both select the expected checksum for verify, so only one may be given.
    if (options.expect && !options.catalog.empty()) {
        return Fail(error, "--expect and --catalog cannot be given together");
    }
    // Runs last, so SOURCE_DATE_EPOCH is read only for a command line that passed every other
    // check.
    return TakeSourceDateEpoch(options, error);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& error) {
    bool optionsEnded = false;  // after "--" every word is an operand
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" or an empty word is an operand, not an option. Any other dashed word before
        // "--" is an option, so "-5" is reported as an unknown option. Options may come before,
        // between or after the command and its operands.
        if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
            if (options.command.empty()) {
                options.command = word;
            } else {
                options.operands.push_back(word);
            }
        } else if (word == "--") {
            optionsEnded = true;
        } else if (!ParseOption(words, i, options, error)) {
            return false;
        }
    }
    // --help or --version anywhere ends parsing successfully without any command check, so "zpk
    // bogus --help" parses.
    if (options.help || options.version) return true;
    if (options.command.empty()) return Fail(error, "no command given");
    // help is not in kCommands. It takes zero or one operand and gets no other check.
    if (options.command == "help") {
        return options.operands.size() <= 1 || Fail(error, "help takes at most one command");
    }
    return CheckCommand(options, error);
}

}  // namespace zpk
