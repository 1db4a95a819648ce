/*
 * Runs the tool's check command. It parses the words into options, loads each CSV file, runs
 * CheckTable on it, and prints each problem as a text line or a JSON line on standard output. The
 * exit code is the worst seen across all files: 0 for none, 1 for problems, and 2 for a file that
 * could not be checked or for bad usage. Load failures go to standard error, and in JSON mode also
 * to standard output as an error object.
 */
#include "TableCheckTool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Cp1252.h"
#include "CsvFile.h"
#include "JsonText.h"
#include "TableCheck.h"

namespace tavrel::tool {
namespace {

// The codes rise with severity, so std::max in RunCheck keeps the worst one. Reordering them would
// break that.
constexpr int kNoProblem = 0;
constexpr int kProblems = 1;
constexpr int kCannotRead = 2;

struct CheckOptions {
    bool json = false;
    std::vector<std::string> files;
};

// "--json" and "--" count as options only before a "--". After it, every word is a file, so a file
// named "-x" can be passed as "-- -x". An empty word is a file, and any other dash word, including
// "-", fails the parse. For example, {"--json","a.csv"} sets json and lists a.csv, while
// {"-v","a.csv"} returns false. The parse also fails when no file is given.
bool ParseCheck(const std::vector<std::string>& words, CheckOptions& options) {
    bool optionsEnded = false;
    for (const std::string& word : words) {
        if (!optionsEnded && word == "--json") {
            options.json = true;
        } else if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (optionsEnded || word.empty() || word[0] != '-') {
            options.files.push_back(word);
        } else {
            return false;
        }
    }
    return !options.files.empty();
}

void PrintProblem(const std::string& file, const TableProblem& problem, bool json) {
    // Problem messages are CP-1252, so they are converted before being printed in either form.
    const std::string message = base::Cp1252ToUtf8(problem.message);
    if (!json) {
        std::printf("%s:%llu:%llu: %s: %s\n", file.c_str(),
                    static_cast<unsigned long long>(problem.line),
                    static_cast<unsigned long long>(problem.position), CheckKindName(problem.kind),
                    message.c_str());
        return;
    }
    base::JsonObject line;
    line.Text("file", file)
        .Unsigned("line", problem.line)
        .Unsigned("column", problem.position)
        .Text("kind", CheckKindName(problem.kind))
        .Text("message", message);
    // A negative column means the problem belongs to no field and gives null. Otherwise the field
    // is 1-based, so column 0 prints as 1. The JSON "column" key holds the position.
    if (problem.column >= 0) {
        line.Number("field", problem.column + 1);
    } else {
        line.Null("field");
    }
    std::printf("%s\n", line.Done().c_str());
}

// A file that cannot be checked: the message on standard error, and as a JSON line too.
int CannotCheck(const std::string& file, const std::string& message, bool json) {
    std::fprintf(stderr, "tavrel-table: %s\n", message.c_str());
    if (json) {
        std::printf("%s\n",
                    base::JsonObject().Text("file", file).Text("error", message).Done().c_str());
    }
    return kCannotRead;
}

// Why a file could not be opened, in the platform's words.
std::string OpenError(const std::string& file) {
    base::FileInfo info;
    // errno still holds the Stat failure here. Stat is tried first, then the file type, and the
    // generic text is the fallback.
    if (base::FileLayer::System().Stat(file, info) != 0) return base::FileErrorText(file, errno);
    if (!info.IsFile()) return file + " is not a file.";
    return "cannot read " + file;
}

int CheckFile(const std::string& file, bool json) {
    LoadedTable loaded;
    const base::Status status = LoadCsv(file, TextMeasure::Uniform(7), loaded);
    if (!status.ok()) {
        // Only CANNOT_OPEN asks the file system why. Other load failures use the loader's own
        // message.
        const std::string why = status.kind == base::Status::CANNOT_OPEN
                                    ? OpenError(file)
                                    : base::Cp1252ToUtf8(status.message);
        return CannotCheck(file, why, json);
    }
    const TableCheckResult result = CheckTable(loaded.table, loaded.facts);
    if (!result.status.ok()) return CannotCheck(file, file + ": " + result.status.message, json);
    // 0 means no line holds a NUL byte.
    if (result.binaryLine != 0) {
        return CannotCheck(file,
                           file + " is not a table: line " + std::to_string(result.binaryLine) +
                               " holds a NUL byte, as a binary file does.",
                           json);
    }
    for (const TableProblem& problem : result.problems)
        PrintProblem(file, problem, json);
    return result.problems.empty() ? kNoProblem : kProblems;
}

}  // namespace

int RunCheck(const std::vector<std::string>& words) {
    CheckOptions options;
    if (!ParseCheck(words, options)) {
        // Usage goes to standard error with code 2.
        std::fprintf(stderr, "usage: tavrel-table check [--json] FILE...\n");
        return kCannotRead;
    }
    int exitCode = kNoProblem;
    for (const std::string& file : options.files) {
        // stdout can be buffered while stderr is not, so flushing after each file keeps both
        // streams in file order.
        exitCode = std::max(exitCode, CheckFile(file, options.json));
        std::fflush(stdout);
    }
    return exitCode;
}

}  // namespace tavrel::tool
