// The File commands: loading and saving the table, Open, Save As, the question before changes
// would be lost, and the unit locations import.
#include <algorithm>

#include "CsvFile.h"
#include "DisplayText.h"
#include "EditorWindow.h"
#include "PathSplit.h"
#include "Status.h"
#include "UnitLocations.h"

namespace tavrel {
namespace {

constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv||";
constexpr const char* kSaveQuestion = "The CSV file has changed, do you want to save the file?.";
constexpr const char* kUnitLocFilter = "UnitLoc Files (unitlocs.csv)|unitlocs.csv||";
constexpr const char* kImportQuestion =
    "This will replace the dir and loc columns of the currently open units.csv file\n"
    "with the ones from the selected unitlocs.csv file.\nContinue?";
constexpr const char* kOverwriteQuestion =
    "%1 has been changed by another program since it was opened. Overwrite it with the table as "
    "shown here?";
constexpr const char* kRecentGoneText =
    "%1 no longer exists, so it was taken off the list of recent tables.";
constexpr const char* kOptions = "Options";
constexpr std::size_t kRecentCount = 4;

std::string RecentKey(std::size_t i) {
    return "recent" + std::to_string(i);
}

}  // namespace

bool FileExists(const std::string& path) {
    base::FileInfo info;
    return !path.empty() && base::FileLayer::System().Stat(path, info) == 0;
}

EditorWindow::FileStamp EditorWindow::StampOf(const std::string& path) {
    base::FileInfo info;
    FileStamp stamp;
    if (path.empty() || base::FileLayer::System().Stat(path, info) != 0) return stamp;
    stamp.exists = true;
    stamp.size = info.size;
    stamp.modified = info.modified;
    stamp.device = info.device;
    stamp.node = info.node;
    return stamp;
}

// The table's file as the editor last read or wrote it.
void EditorWindow::RememberFile(const std::string& path) {
    stampPath = path;
    stamp = StampOf(path);
    toldStamp = stamp;
}

bool EditorWindow::MayOverwrite() {
    const std::string& path = document.state.filePath;
    if (path != stampPath) return true;  // another file (Save As asked of its own)
    const FileStamp now = StampOf(path);
    if (!now.exists || now == stamp) return true;
    return Message(base::Format(kOverwriteQuestion, desktop::DisplayText(path)),
                   Platform::Buttons::YES_NO) == Platform::Answer::YES;
}

void EditorWindow::ReadRecentFiles() {
    recentFiles.clear();
    for (std::size_t i = 0; i < kRecentCount; ++i) {
        const std::string path =
            platform.ReadProfileString(setup.iniPath, kOptions, RecentKey(i), "", 1023);
        if (!path.empty() &&
            std::find(recentFiles.begin(), recentFiles.end(), path) == recentFiles.end()) {
            recentFiles.push_back(path);
        }
    }
}

void EditorWindow::WriteRecentFiles() {
    for (std::size_t i = 0; i < kRecentCount; ++i) {
        platform.WriteProfileString(setup.iniPath, kOptions, RecentKey(i),
                                    i < recentFiles.size() ? recentFiles[i] : "");
    }
    view.MenusChanged();
}

void EditorWindow::RememberRecent(const std::string& path) {
    std::erase(recentFiles, path);
    recentFiles.insert(recentFiles.begin(), path);
    if (recentFiles.size() > kRecentCount) recentFiles.resize(kRecentCount);
    WriteRecentFiles();
}

// A table of the recent list that is gone is taken off the list, with a word why.
void EditorWindow::OpenRecent(int index) {
    if (index < 0 || index >= static_cast<int>(recentFiles.size())) return;
    const std::string path = recentFiles[static_cast<std::size_t>(index)];
    CommitEdit();
    if (!FileExists(path)) {
        std::erase(recentFiles, path);
        WriteRecentFiles();
        Message(base::Format(kRecentGoneText, desktop::DisplayText(path)));
        return;
    }
    if (!SaveChangesFirst()) return;
    LoadTable(path);
}

// A file that cannot be opened gets the exclamation icon (its text is the path for a load,
// "Could not open file." for a save); a failure after opening gets the error text and the stop
// icon.
void EditorWindow::ReportFileError(const Status& status) {
    const Platform::Icon icon =
        status.kind == Status::CANNOT_OPEN ? Platform::Icon::EXCLAMATION : Platform::Icon::STOP;
    Message(desktop::DisplayText(status.message), Platform::Buttons::OK, icon);
}

void EditorWindow::LoadTable(const std::string& path) {
    // Beside the settings file: the program's folder, or the user's own folder for an installed
    // program, whose folder the user may not write.
    BackupTable(path, std::string(base::SplitHostPath(setup.iniPath).folder) + "tavrel.bak");
    HideEditor();
    edit.editRow = edit.editColumn = -1;

    // Taken before the file is read: a change made while it is read shows as a change later.
    const FileStamp before = StampOf(path);
    LoadedTable loaded;
    const Status status = LoadCsv(path, measure, loaded);
    if (!status.ok()) {  // the table, the title and the settings stay as they were
        ReportFileError(status);
        return;
    }
    view.SetTitle("Tavrel - " + desktop::DisplayText(path));
    document.state.filePath = path;
    platform.WriteProfileString(setup.iniPath, "Options", "lastopen", path);
    document.Reset([&loaded](GridTable& t) { t = std::move(loaded.table); });
    document.state.columnCount = loaded.columnCount;
    document.state.loadedRowCount = loaded.loadedRowCount;
    loadFacts = std::move(loaded.facts);
    if (!problemSpots.empty() || !tintedCells.empty()) {  // a new table: its own problems only
        ClearProblems();
        view.ShowProblems({});
    }
    stampPath = path;
    stamp = toldStamp = before;
    RememberRecent(path);
    view.ScrollToStart();  // a new table starts at its top left
    if (loaded.droppedFields > 0) ReportDroppedFields(loaded.droppedFields, loaded.droppedLines);
}

// Fields past the header's columns have no cell to go to; the user hears of them once, before a
// save can remove them.
void EditorWindow::ReportDroppedFields(std::uint64_t fields, std::uint64_t lines) {
    const bool one = fields == 1;
    Message(base::Counted(fields, "field") + " on " + base::Counted(lines, "line") +
            (one ? " lies" : " lie") + " past the last column of the header and " +
            (one ? "was" : "were") + " not loaded.\nSaving the file will remove " +
            (one ? "it." : "them."));
}

void EditorWindow::ImportUnitLocations() {
    CommitEdit();
    if (Message(kImportQuestion, Platform::Buttons::YES_NO) != Platform::Answer::YES) return;
    const std::optional<std::string> path =
        platform.AskOpenFile({kUnitLocFilter, "csv", setup.programFolder + "unitlocs.csv"});
    if (!path) return;
    const Status status = tavrel::ImportUnitLocations(document, *path);
    if (!status.ok()) ReportFileError(status);
}

// The old file is replaced only once the new one is complete, so a failed save leaves both the
// file and the table's changed state as they were.
bool EditorWindow::SaveTable() {
    CommitEdit();
    if (!MayOverwrite()) return false;
    const Status status = SaveCsv(document.Table(), document.state.filePath);
    if (!status.ok()) {
        ReportFileError(status);
        return false;
    }
    platform.WriteProfileString(setup.iniPath, "Options", "lastopen", document.state.filePath);
    RememberFile(document.state.filePath);
    document.MarkSaved();
    Message("Saved");
    return true;
}

bool EditorWindow::SaveChangesFirst() {
    if (!document.Modified()) return true;
    switch (Message(kSaveQuestion, Platform::Buttons::YES_NO_CANCEL)) {
        case Platform::Answer::CANCEL:
            return false;
        case Platform::Answer::YES:
            return SaveTable();  // a failed save keeps the changes open
        default:
            return true;
    }
}

void EditorWindow::OpenFile() {
    CommitEdit();
    if (!SaveChangesFirst()) return;
    const std::optional<std::string> path =
        platform.AskOpenFile({kCsvFilter, "csv", setup.programFolder + "*.csv"});
    if (path) LoadTable(*path);
}

// Later saves go to the new file; the title keeps the file that was loaded.
void EditorWindow::SaveFileAs() {
    const std::optional<std::string> path =
        platform.AskSaveFile({kCsvFilter, "csv", document.state.filePath});
    if (!path) return;
    document.state.filePath = *path;
    SaveTable();
}

}  // namespace tavrel
