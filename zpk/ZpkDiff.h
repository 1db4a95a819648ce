// zpk diff: how two packs or scenario folders differ, member by member and line by line.
#pragma once

#include "PackDiff.h"
#include "ZpkOptions.h"

namespace zpk {

int Diff(const Options& options);

// The JSON lines of a comparison: one a member that differs, then one of the checksums.
void PrintDiffJson(const brisko::SourcesDiff& diff, bool namesOnly);

}  // namespace zpk
