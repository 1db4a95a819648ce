// What the About box says, the same in every front-end.
#pragma once

namespace tavrel {

constexpr const char* kAboutTitle = "About Tavrel";
constexpr const char* kAboutLines[] = {
    "Tavrel Version 1.02",
    "Table editor for the game's CSV data files.",
    "Copyright (C) 2026 Palvane Games",
};
// Label and key of each navigation key, as "label\tkey" lines.
constexpr const char* kAboutKeys =
    "Top of CSV\tHOME\nBottom of CSV\tEND\nTop of Page\tPAGE UP\nBottom of Page\tPAGE DOWN";

}  // namespace tavrel
