// zpk verify --all: every scenario pack of a data tree against its catalog.
#pragma once

#include "ZpkOptions.h"

namespace zpk {

int VerifyTree(const Options& options);

}  // namespace zpk
