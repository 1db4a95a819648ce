// The texts of a pack that is damaged, shared by the readers of packs (the opening, the reading
// and the strict check of members, the comparison and the sums of packs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PackBase.h"
#include "PackEntry.h"

namespace brisko {

// "PATH is damaged: REASON." (NOT_A_PACK): the header, directory or layout of the pack.
Status PackDamaged(const std::string& path, const std::string& reason);

// "The member NAME of PATH is damaged: REASON." (DAMAGED_MEMBER).
Status MemberDamaged(const std::string& path, const PackEntry& entry, const std::string& reason);

// "The member NAME of PATH holds no data: its compression failed when the pack was written."
// (DAMAGED_MEMBER): a member recorded with no compressed bytes.
Status MemberWithoutData(const std::string& path, const PackEntry& entry);

// A member's name as the texts write it: the pack holds it in Windows-1252, the texts are UTF-8
// like the paths beside it, so that every message is one encoding from end to end.
std::string MemberText(std::string_view name);

// A count or an offset as the texts write it.
std::string Number(std::uint64_t n);

}  // namespace brisko
