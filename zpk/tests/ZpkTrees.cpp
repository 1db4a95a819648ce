/*
 * Builds data trees on disk for the zpk tests. MakeRoot writes one small table per common data
 * file name, makes the Scenarios folder, then fills one folder per requested slot, while Below,
 * ScenarioFolder and PackPath join backslash member names under a root so callers can find those
 * folders and their packs.
 */
#include "ZpkTrees.h"

#include <filesystem>

#include "HostPath.h"
#include "PackTestFiles.h"
#include "ScenarioBatch.h"

namespace zpk::test {

std::string Below(const std::string& root, const std::string& relative) {
    return brisko::HostJoin(root, relative);
}

std::string ScenarioFolder(const std::string& root, int index) {
    return Below(root, "Scenarios\\" + std::string(brisko::ScenarioFolderName(index)));
}

// The index must be a valid position in ScenarioPackNames; it is cast unchecked.
std::string PackPath(const std::string& root, int index) {
    return Below(root, "Scenarios\\" +
                           std::string(brisko::ScenarioPackNames[static_cast<std::size_t>(index)]));
}

std::string MakeRoot(const base::test::TempDir& dir, const std::vector<int>& scenarios) {
    const std::string root = dir.File("game");
    for (std::string_view table : brisko::CommonDataFiles)
        brisko::test::MakeTree(root + "/Data Files", {{std::string(table), "1,2,3,\r\n"}});
    // Created even when no scenarios are given, so the folder always exists.
    std::filesystem::create_directories(brisko::test::HostPath(root + "/Scenarios"));
    for (int index : scenarios) {
        // GameTable receives the slot index, so each scenario's units table is built per slot.
        brisko::test::MakeTree(ScenarioFolder(root, index),
                               {{"scenario.ini", "[Scenario]\r\n"},
                                {"Data Files\\units.csv", brisko::test::GameTable(20, 6, index)},
                                {"maps\\m.bmp", "BM"}});
    }
    return root;
}

}  // namespace zpk::test
