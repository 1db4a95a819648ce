// Data trees for the end-to-end tests of zpk build and zpk verify --all: the common tables and
// the scenario folders given by their catalog slots.
#pragma once

#include <string>
#include <vector>

#include "TestFiles.h"

namespace zpk::test {

// A file or folder below the data root as zpk spells it, given as a member name.
std::string Below(const std::string& root, const std::string& relative);

std::string ScenarioFolder(const std::string& root, int index);
std::string PackPath(const std::string& root, int index);

// A data root ("game" in `dir`) with the ten common tables and the scenario folders given by
// index.
std::string MakeRoot(const base::test::TempDir& dir, const std::vector<int>& scenarios);

}  // namespace zpk::test
