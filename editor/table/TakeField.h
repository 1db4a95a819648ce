// Cutting the fields of a game table line: no quoting, the separator always separates, and a
// separator at the very end of the line closes the last field without opening another. The rule
// is the shared base's, which the pack checksum follows too.
#pragma once

#include "TableText.h"

namespace tavrel {

using base::TakeField;

}  // namespace tavrel
