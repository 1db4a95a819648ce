#include "TableDiff.h"

#include <unordered_map>

#include "Checksum.h"
#include "TableText.h"

namespace brisko {
namespace {

using Fields = std::vector<std::string_view>;

// A table's lines, the header first, cut as the checksum cuts them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view line;
    while (ReadMemLine(text, line) >= 0)
        lines.push_back(line);
    return lines;
}

Fields FieldsOf(std::string_view line) {
    Fields fields;
    while (!line.empty())
        fields.push_back(base::TakeField(line, ','));
    return fields;
}

std::string_view FirstField(std::string_view line) {
    return base::TakeField(line, ',');
}

// A column the line lacks gives nullopt. A field longer than kShownBytes is cut to that many bytes
// followed by "...".
std::optional<std::string> Shown(const Fields& fields, std::size_t i) {
    if (i >= fields.size()) return std::nullopt;
    const std::string_view text = fields[i];
    if (text.size() <= kShownBytes) return std::string(text);
    return std::string(text.substr(0, kShownBytes)) + "...";
}

// Only the first 8000 bytes are searched for a NUL.
bool LooksBinary(std::string_view text) {
    return text.substr(0, 8000).find('\0') != std::string_view::npos;
}

class Differ {
public:
    Differ(std::string_view a, std::string_view b) : a_(Lines(a)), b_(Lines(b)) {
        if (!a_.empty()) titlesA_ = FieldsOf(a_[0]);
        if (!b_.empty()) titlesB_ = FieldsOf(b_[0]);
    }

    TableDiff Run();

private:
    std::string Title(std::size_t column) const;
    std::vector<CellChange> Compare(const Fields& a, const Fields& b) const;
    void CompareLines(std::size_t i, std::size_t j, const std::string& key);
    bool Keys(const std::vector<std::string_view>& lines,
              std::unordered_map<std::string_view, std::size_t>& keys) const;
    void ByKey(const std::unordered_map<std::string_view, std::size_t>& keysA,
               const std::unordered_map<std::string_view, std::size_t>& keysB);
    void ByLineNumber();

    std::vector<std::string_view> a_;
    std::vector<std::string_view> b_;
    Fields titlesA_;
    Fields titlesB_;
    TableDiff diff_;
};

// B's title is preferred, then A's; a column that neither header has gets an empty title.
std::string Differ::Title(std::size_t column) const {
    if (column < titlesB_.size()) return std::string(titlesB_[column]);
    return column < titlesA_.size() ? std::string(titlesA_[column]) : std::string();
}

// Runs to the longer of the two lists, so a column present on one side only counts as changed. For
// example, {x,y} against {x,z,w} gives changes at columns 1 and 2, with column 2 shown as nullopt
// for A.
std::vector<CellChange> Differ::Compare(const Fields& a, const Fields& b) const {
    std::vector<CellChange> cells;
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
        cells.push_back({static_cast<std::uint32_t>(i), Title(i), Shown(a, i), Shown(b, i)});
    }
    return cells;
}

// Lines i of A and j of B (0 the header) matched: a change when a field differs.
void Differ::CompareLines(std::size_t i, std::size_t j, const std::string& key) {
    // Equal text skips the field split. Lines whose text differs but whose fields all compare
    // equal produce no change.
    if (a_[i] == b_[j]) return;
    std::vector<CellChange> cells = Compare(FieldsOf(a_[i]), FieldsOf(b_[j]));
    if (!cells.empty())
        diff_.lines.push_back({LineChange::CHANGED, i + 1, j + 1, key, std::move(cells)});
}

// The data lines by their first field; false when two share one.
bool Differ::Keys(const std::vector<std::string_view>& lines,
                  std::unordered_map<std::string_view, std::size_t>& keys) const {
    keys.reserve(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!keys.emplace(FirstField(lines[i]), i).second) return false;
    }
    return true;
}

void Differ::ByKey(const std::unordered_map<std::string_view, std::size_t>& keysA,
                   const std::unordered_map<std::string_view, std::size_t>& keysB) {
    // B is walked in its own order. The flag `reordered` is set when a matched A index falls below
    // the previous one: with A holding a at 1 and c at 2, B's order c, a gives 1 < 2.
    std::size_t lastA = 0;
    for (std::size_t j = 1; j < b_.size(); ++j) {
        const std::string_view key = FirstField(b_[j]);
        const auto found = keysA.find(key);
        if (found == keysA.end()) {
            diff_.lines.push_back({LineChange::ADDED, 0, j + 1, std::string(key), {}});
            continue;
        }
        diff_.reordered = diff_.reordered || found->second < lastA;
        lastA = found->second;
        CompareLines(found->second, j, std::string(key));
    }
    // A's lines whose key never appears in B.
    for (std::size_t i = 1; i < a_.size(); ++i) {
        const std::string_view key = FirstField(a_[i]);
        if (!keysB.count(key))
            diff_.lines.push_back({LineChange::REMOVED, i + 1, 0, std::string(key), {}});
    }
}

void Differ::ByLineNumber() {
    for (std::size_t n = 1; n < b_.size(); ++n) {
        if (n < a_.size()) {
            CompareLines(n, n, "");
        } else {
            diff_.lines.push_back({LineChange::ADDED, 0, n + 1, "", {}});
        }
    }
    for (std::size_t n = b_.size() > 1 ? b_.size() : 1; n < a_.size(); ++n)
        diff_.lines.push_back({LineChange::REMOVED, n + 1, 0, "", {}});
}

TableDiff Differ::Run() {
    diff_.header = Compare(titlesA_, titlesB_);
    std::unordered_map<std::string_view, std::size_t> keysA;
    std::unordered_map<std::string_view, std::size_t> keysB;
    // Keys(b_) runs only when A's keys are unique, so keysB may stay empty; it is read only in
    // ByKey.
    diff_.byKey = Keys(a_, keysA) && Keys(b_, keysB);
    diff_.keyTitle = Title(0);
    if (diff_.byKey) {
        ByKey(keysA, keysB);
    } else {
        ByLineNumber();
    }
    return std::move(diff_);
}

}  // namespace

TableDiff DiffTables(std::string_view a, std::string_view b) {
    // A binary result carries no header or line changes.
    if (LooksBinary(a) || LooksBinary(b)) {
        TableDiff diff;
        diff.binary = true;
        return diff;
    }
    return Differ(a, b).Run();
}

}  // namespace brisko
