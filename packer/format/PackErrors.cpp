/*
 * Builds the error statuses and texts that pack readers share, each naming the pack's path and,
 * for a member, its name converted to UTF-8.
 */
#include "PackErrors.h"

#include "Cp1252.h"

namespace brisko {

// The final period is added here, after the reason.
Status PackDamaged(const std::string& path, const std::string& reason) {
    return Status::Error(Status::NOT_A_PACK, Format("%1 is damaged: %2.", path, reason));
}

Status MemberDamaged(const std::string& path, const PackEntry& entry, const std::string& reason) {
    return Status::Error(Status::DAMAGED_MEMBER, Format("The member %1 of %2 is damaged: %3.",
                                                        MemberText(entry.Name()), path, reason));
}

Status MemberWithoutData(const std::string& path, const PackEntry& entry) {
    return Status::Error(Status::DAMAGED_MEMBER,
                         Format("The member %1 of %2 holds no data: its compression failed when "
                                "the pack was written.",
                                MemberText(entry.Name()), path));
}

std::string MemberText(std::string_view name) {
    return base::Cp1252ToUtf8(name);
}

// Plain decimal digits with no grouping: 1234567 stays 1234567.
std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

}  // namespace brisko
