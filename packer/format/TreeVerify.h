// Every scenario pack of a data tree verified as zpk verify verifies one (its members, its layout
// and its checksum) and against its slot in the tree's catalog; and the slots whose pack is
// missing and the packs that no slot names.
#pragma once

#include <string>
#include <vector>

#include "Checksum.h"
#include "PackBase.h"

namespace brisko {

struct PackVerification {
    std::string name;  // the pack's file name in "Scenarios/", as the host spells it
    std::string path;
    int slot = -1;                 // its slot in the catalog
    Status openError;              // the pack could not be opened (nothing else was checked)
    std::vector<Status> problems;  // of its members and layout (none with checksumOnly)
    ChecksumResult result = CHECK_FAILED_ALL;
    Status checksumError;  // a table member that could not be read for the checksum

    bool Passed() const {
        return openError.ok() && problems.empty() && result == CHECK_MATCHED_BOTH;
    }
};

struct TreeVerification {
    std::vector<PackVerification> packs;  // the scenario packs there are, in catalog order
    std::vector<int> missingSlots;        // slots whose pack is not in "Scenarios/"
    std::vector<std::string> unlisted;    // packs in "Scenarios/" that no slot names

    bool Passed() const;
};

struct TreeVerifyOptions {
    std::string root;         // holds "Scenarios/"; a host path
    std::string catalogPath;  // empty: root + "catalog.txt"
    bool checksumOnly = false;
    unsigned threads = 0;  // packs verified at once; 0 = one per core
    FileLayer* files = nullptr;
};

// Verifies the tree. Fails, with nothing verified, when the catalog cannot be read or is no
// catalog (its text names the file and the line), or when "Scenarios/" is no folder.
Status VerifyTree(const TreeVerifyOptions& options, TreeVerification& result);

}  // namespace brisko
