// Fuzz target of the table load and the table checks: loads the bytes as a game table and checks
// it, checking on the way what must hold for any input:
//   - every problem lies in the table: its line within the file's lines (or the lines a save
//     writes), its character from 1, its grid row and column cells of the grid or -1;
//   - the problems come by line, then by character;
//   - two threads find what one finds;
//   - the line shapes the load kept account for every line, one after another.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CsvFile.h"
#include "TableCheck.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "table fuzz: %s\n", what);
        std::abort();
    }
}

const std::string& TablePath() {
    static const std::string path = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                              std::string("/tablefuzz-XXXXXX");
        Require(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        return pattern + "/in.csv";
    }();
    return path;
}

bool WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

void CheckRuns(const tavrel::LineFacts& facts) {
    std::uint64_t next = 1;
    for (const tavrel::LineRun& run : facts.runs) {
        Require(run.first == next && run.count > 0, "the line shapes skip or repeat a line");
        next += run.count;
    }
    Require(next == facts.lineCount + 1, "the line shapes miss lines");
}

void CheckProblems(const tavrel::LoadedTable& loaded, const tavrel::TableCheckResult& result) {
    const tavrel::GridTable& table = loaded.table;
    const std::uint64_t lines = std::max<std::uint64_t>(
        loaded.facts.lineCount, static_cast<std::uint64_t>(table.RowCount()) + 1);
    std::uint64_t lastLine = 0;
    std::uint64_t lastPosition = 0;
    for (const tavrel::TableProblem& p : result.problems) {
        Require(p.line >= 1 && p.line <= lines && p.position >= 1, "a problem outside the table");
        Require(p.row >= -1 && p.row < table.RowCount(), "a problem in no row");
        Require(p.column >= -1 && p.column < table.ColumnCount(), "a problem in no column");
        Require(!p.message.empty(), "a problem without a message");
        Require(p.line > lastLine || (p.line == lastLine && p.position >= lastPosition),
                "problems out of order");
        lastLine = p.line;
        lastPosition = p.position;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Require(WriteBytes(TablePath(), data, size), "cannot write the input");
    tavrel::LoadedTable loaded;
    if (!tavrel::LoadCsv(TablePath(), tavrel::TextMeasure::Uniform(7), loaded).ok()) return 0;
    CheckRuns(loaded.facts);
    tavrel::TableCheckOptions one;
    one.threads = 1;
    tavrel::TableCheckOptions two;
    two.threads = 2;
    const tavrel::TableCheckResult result = tavrel::CheckTable(loaded.table, loaded.facts, one);
    CheckProblems(loaded, result);
    const tavrel::TableCheckResult again = tavrel::CheckTable(loaded.table, loaded.facts, two);
    Require(again.problems.size() == result.problems.size(), "two threads find other problems");
    for (std::size_t i = 0; i < again.problems.size(); ++i) {
        Require(again.problems[i].message == result.problems[i].message &&
                    again.problems[i].line == result.problems[i].line,
                "two threads find other problems");
    }
    return 0;
}
