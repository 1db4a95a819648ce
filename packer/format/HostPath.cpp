/*
 * Maps between pack member names (Windows-1252 bytes, with a backslash between levels) and UTF-8
 * host paths, one file or folder name at a time. HostToMember splits a relative host path at the
 * host separator and has LevelToMember convert each name. SourcePath goes the other way for listed
 * names, and checks the disk at each level to tell whether the listed name was UTF-8 or raw 8-bit
 * bytes.
 */
#include "HostPath.h"

#include <algorithm>

#include "Cp1252.h"

namespace brisko {
namespace {

// One file or folder name of a host path as Windows-1252 bytes.
HostNameProblem LevelToMember(std::string_view level, std::string& member) {
    // A backslash inside one host name would read as a level break in the member name, so it is
    // refused before any conversion.
    if (level.find(kMemberSeparator) != std::string_view::npos) return HostNameProblem::BACKSLASH;
    std::string bytes;
    switch (base::Utf8ToCp1252(level, bytes)) {
        case base::Utf8Conversion::OK:
            member += bytes;
            return HostNameProblem::NONE;
        case base::Utf8Conversion::NOT_UTF8:
            // Where host names cannot be raw bytes, invalid UTF-8 falls through to UNMAPPABLE.
            if (!kHostNamesMayBeBytes) break;
            member += level;  // already 8-bit text
            return HostNameProblem::NONE;
        case base::Utf8Conversion::UNMAPPABLE:
            break;
    }
    return HostNameProblem::UNMAPPABLE;
}

}  // namespace

std::string MemberToHost(std::string_view member) {
    std::string path = base::Cp1252ToUtf8(member);
    if constexpr (kHostSeparator != kMemberSeparator) {
        for (char& c : path) {
            if (c == kMemberSeparator) c = kHostSeparator;
        }
    }
    return path;
}

HostNameProblem HostToMember(std::string_view relative, std::string& member) {
    member.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relative.find(kHostSeparator, start);
        // On the last level end is npos, so end - start is huge and substr takes the rest: "a/b"
        // gives "a", then "\\", then "b".
        const HostNameProblem problem = LevelToMember(relative.substr(start, end - start), member);
        if (problem != HostNameProblem::NONE) return problem;
        if (end == std::string_view::npos) return HostNameProblem::NONE;
        member += kMemberSeparator;
        start = end + 1;
    }
}

std::string AsFolder(std::string folder) {
    if (!folder.empty() && !IsHostSeparator(folder.back())) folder += kHostSeparator;
    return folder;
}

std::string WithoutTrailingSeparators(std::string path) {
    // keep is at least 1, so "/" or a drive root keeps its separator, while "a//" becomes "a".
    const std::size_t keep = std::max<std::size_t>(base::HostRootLength(path), 1);
    while (path.size() > keep && IsHostSeparator(path.back()))
        path.pop_back();
    return path;
}

std::string HostJoin(const std::string& folder, std::string_view member) {
    return AsFolder(folder) + MemberToHost(member);
}

std::string SourcePath(const std::string& folder, std::string_view member, FileLayer& files) {
    // Pure ASCII is the same in both encodings, so a plain join needs no disk checks.
    const bool ascii = std::all_of(member.begin(), member.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !kHostNamesMayBeBytes) return HostJoin(folder, member);
    std::string path = AsFolder(folder);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = member.find(kMemberSeparator, start);
        const std::string_view level = member.substr(start, end - start);
        const std::string utf8 = base::Cp1252ToUtf8(level);
        FileInfo info;
        // A level whose UTF-8 form equals its bytes needs no check. Otherwise the UTF-8 name is
        // used only if something of that name already exists below the path built so far, and the
        // raw 8-bit bytes are used if not.
        const bool asUtf8 = utf8 == level || files.LinkStat(path + utf8, info) == 0;
        path += asUtf8 ? utf8 : std::string(level);
        if (end == std::string_view::npos) return path;
        path += kHostSeparator;
        start = end + 1;
    }
}

std::string FoldCase(std::string_view name) {
    return base::Cp1252FoldCase(name);
}

}  // namespace brisko
