// A dialog template as a program's resources hold it (DIALOGEX), read back for the tests of the
// windows: that each control has its id, kind, style, place and text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop::testing {

struct DialogItem {
    int id = 0;
    std::uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring windowClass;  // in capitals: "BUTTON", "EDIT", "LISTBOX", "SYSLISTVIEW32"
    std::wstring text;
};

struct DialogTemplate {
    std::uint32_t style = 0;
    int width = 0, height = 0;
    std::wstring title;
    int pointSize = 0;
    std::wstring font;
    std::vector<DialogItem> items;

    const DialogItem* Item(int id) const;
};

// The template of dialog `id` in the running program's resources; none when it is missing or
// is not a DIALOGEX template.
std::optional<DialogTemplate> LoadDialogTemplate(int id);

// The running program's manifest (resource 1 of type RT_MANIFEST), empty when it has none.
std::string LoadManifest();

}  // namespace desktop::testing
