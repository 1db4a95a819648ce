// What the open and save file dialogs are given, from the windows' requests: the filter as the
// dialogs take it, and the initial folder and file name.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// "CSV Files (*.csv)|*.csv||" as the dialogs' list of text and pattern pairs, each ended by a NUL
// and the list by a second one. An empty text ends the list; a text without its pattern is left
// out.
std::wstring DialogFilter(std::string_view filter);

// An initial path ("C:\data\units.csv", or a folder and a pattern "C:\data\*.csv") as the folder
// the dialog opens in and the name it offers; a pattern is no name to offer. "/" counts as "\".
struct InitialName {
    std::wstring folder;  // empty: the dialog's own choice
    std::wstring name;
};
InitialName SplitInitialName(std::string_view path);

}  // namespace desktop
