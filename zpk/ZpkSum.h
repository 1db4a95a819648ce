// zpk sum: what each table member of a pack or folder adds to its checksum.
#pragma once

#include "ZpkOptions.h"

namespace zpk {

int Sum(const Options& options);

}  // namespace zpk
