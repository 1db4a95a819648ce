// The table checks that work from what the load saw of the file's lines (past-header, line-end),
// and the gathering and wording that all checks share.
#include <algorithm>

#include "Status.h"
#include "TableCheckParts.h"

namespace tavrel {
namespace {

// "1 line holds" / "2 lines hold": the verb agrees with the count.
std::string Agreeing(std::uint64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Lines of one kind among those a save rewrites: how many, and the first of them.
struct Tally {
    // Lines summed over every Add that brought any.
    std::uint64_t count = 0;
    // The line of the first Add that brought lines; a later Add never moves it.
    std::uint64_t first = 0;

    void Add(std::uint64_t line, std::uint64_t lines) {
        if (lines == 0) return;
        if (count == 0) first = line;
        count += lines;
    }
    std::string Text(const std::string& what) const {
        return what + " (first: line " + std::to_string(first) + ")";
    }
};

struct Rewrites {
    // `all` counts each rewritten line once, whatever its reasons; `left` counts lines past the
    // last written line, which the save drops.
    Tally all, lf, comma, fewer, more, unended, left;
};

// Tallies the lines of `run` that a save writing `fields` fields on `written` lines rewrites,
// and the lines past them that it leaves out.
void TallyRun(const LineRun& run, std::uint64_t fields, std::uint64_t written, Rewrites& r) {
    const std::uint64_t last = run.first + run.count - 1;
    if (last > written)
        r.left.Add(std::max(run.first, written + 1), last - std::max(run.first - 1, written));
    // A run lying wholly past the written lines counts only as left out.
    if (run.first > written) return;
    const std::uint64_t lines = std::min(last, written) - run.first + 1;
    const bool lf = run.end == LineEnd::LF;
    const bool unended = run.end == LineEnd::NONE;
    // The save ends each line with a comma after the last field, so a line with fields but no such
    // comma is rewritten; a line without fields is not counted for it.
    const bool comma = run.fields > 0 && !run.lastComma;
    if (lf) r.lf.Add(run.first, lines);
    if (unended) r.unended.Add(run.first, lines);
    if (comma) r.comma.Add(run.first, lines);
    if (run.fields < fields) r.fewer.Add(run.first, lines);
    if (run.fields > fields) r.more.Add(run.first, lines);
    if (lf || unended || comma || run.fields != fields) r.all.Add(run.first, lines);
}

std::string RewriteText(const Rewrites& r, std::uint64_t fields, std::uint64_t lineCount,
                        std::uint64_t cutTitles) {
    std::vector<std::string> parts;
    if (r.lf.count)
        parts.push_back(r.lf.Text(Agreeing(r.lf.count, "ends", "end") + " in LF alone, not CR LF"));
    if (r.comma.count) {
        parts.push_back(r.comma.Text(Agreeing(r.comma.count, "lacks", "lack") +
                                     " the comma after the last field"));
    }
    if (r.fewer.count) {
        parts.push_back(r.fewer.Text(Agreeing(r.fewer.count, "holds", "hold") + " fewer than the " +
                                     base::Counted(fields, "field") + " it writes on every line"));
    }
    if (r.more.count) {
        // When the "fewer" part already named the field count, "that" refers back to it instead of
        // naming it twice.
        parts.push_back(r.more.Text(
            Agreeing(r.more.count, "holds", "hold") + " more than " +
            (r.fewer.count ? "that" : "the " + base::Counted(fields, "field") + " it writes")));
    }
    // Only the file's last line can lack a line end, so no count or line number is given.
    if (r.unended.count) parts.push_back("the last line has no line end");
    if (cutTitles) {
        parts.push_back(Agreeing(cutTitles, "title is", "titles are") +
                        " longer than 1023 characters and cut");
    }
    // The count can include the header line that CheckLineEnds added for cut titles.
    std::string text = "a save rewrites " + std::to_string(r.all.count) + " of " +
                       std::to_string(lineCount) + " lines";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? ": " : "; ") + parts[i];
    return text;
}

}  // namespace

// Counts every problem of the kind; only the first limit_ of each kind are listed, and the rest go
// to notListed_. A caller asks before building the text, so unlisted problems cost no text.
bool ProblemList::Wanted(CheckKind kind) {
    std::size_t& count = counts_[static_cast<int>(kind)];
    if (count++ < limit_) return true;
    ++notListed_;
    return false;
}

TableCheckResult ProblemList::Finish() {
    // Sorts top to bottom, then by position, then by kind, so the cut below keeps the topmost
    // problems; stable_sort keeps the adding order where all three are equal.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TableProblem& a, const TableProblem& b) {
                         if (a.line != b.line) return a.line < b.line;
                         if (a.position != b.position) return a.position < b.position;
                         return a.kind < b.kind;
                     });
    TableCheckResult result;
    result.notListed = notListed_;
    // limit_ caps each kind in Wanted and the whole list here as well.
    if (problems_.size() > limit_) {
        result.notListed += problems_.size() - limit_;
        problems_.resize(limit_);
    }
    result.problems = std::move(problems_);
    return result;
}

// Shows at most 32 bytes, adding "..." when the text is longer. Control bytes and the listed high
// bytes appear as \x and two hex digits: byte 0x09 becomes \x09, from kDigits[0] and kDigits[9].
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 32;
    static const char kDigits[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool odd = byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D ||
                         byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (odd) {
            quoted += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
        } else {
            quoted += text[i];
        }
    }
    return quoted + (text.size() > kShown ? "...\"" : "\"");
}

std::string ColumnName(const GridTable& table, int column) {
    const std::string_view title = table.ColumnTitle(column);
    // One-based for the user: column 0 titled id reads as column 1 "id".
    std::string name = "column " + std::to_string(column + 1);
    return title.empty() ? name : name + " " + Quoted(title);
}

void CheckPastHeader(const LineFacts& facts, ProblemList& list) {
    for (const PastHeaderFields& line : facts.pastHeader) {
        if (!list.Wanted(CheckKind::PAST_HEADER)) continue;
        std::string text = base::Counted(line.fields, "field") + " past the header's " +
                           base::Counted(facts.headerFields, "column");
        if (line.nonEmpty < line.fields)
            text += ", " + std::to_string(line.nonEmpty) + " with text";
        list.Add({CheckKind::PAST_HEADER, line.row, -1, static_cast<std::uint64_t>(line.row) + 2,
                  static_cast<std::uint64_t>(line.offset) + 1,
                  text + (line.fields == 1 ? ": no cell holds it, and a save leaves it out"
                                           : ": no cell holds them, and a save leaves them out")});
    }
}

void CheckLineEnds(const GridTable& table, const LineFacts& facts, std::uint64_t loneCrCells,
                   std::uint64_t loneCrLine, ProblemList& list) {
    const int columns = table.SavedColumnCount();
    const std::uint64_t fields = columns < 0 ? 0 : static_cast<std::uint64_t>(columns);
    const int rows = table.SavedRowCount(columns);
    // The header line plus the saved rows. Example: 3 saved rows give written 4, so any line from
    // 5 on is left out.
    const std::uint64_t written = 1 + (rows < 0 ? 0 : static_cast<std::uint64_t>(rows));
    Rewrites r;
    for (const LineRun& run : facts.runs)
        TallyRun(run, fields, written, r);
    std::uint64_t cutTitles = 0;
    for (int c = 0; c < columns; ++c)
        cutTitles += table.ColumnTitle(c).size() > GridTable::kMaxTitleLength ? 1 : 0;
    if (cutTitles > 0 && !(r.all.count > 0 && r.all.first == 1)) {
        ++r.all.count;  // the header line, which the save writes with its titles cut
        r.all.first = 1;
    }
    std::vector<std::string> parts;
    if (r.all.count) parts.push_back(RewriteText(r, fields, facts.lineCount, cutTitles));
    if (r.left.count) {
        // With a rewrite part in front, "it" refers back to "a save".
        parts.push_back(std::string(parts.empty() ? "a save" : "it") + " leaves out " +
                        base::Counted(r.left.count, "line") + " with no text after line " +
                        std::to_string(written));
    }
    if (loneCrCells) {
        parts.push_back(Agreeing(loneCrCells, "cell holds", "cells hold") +
                        " a lone CR (first: line " + std::to_string(loneCrLine) +
                        "), which the game reads as part of the field, not as a line end");
    }
    // Every finding goes into one LINE_END problem. Wanted is asked only when there is something
    // to report, so a clean file uses up none of the limit.
    if (parts.empty() || !list.Wanted(CheckKind::LINE_END)) return;
    std::string text = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += "; " + parts[i];
    // The problem points at the first rewritten line, else the first line left out, else the first
    // lone CR.
    const std::uint64_t line = r.all.count ? r.all.first : r.left.count ? r.left.first : loneCrLine;
    list.Add({CheckKind::LINE_END, -1, -1, line, 1, text});
}

}  // namespace tavrel
