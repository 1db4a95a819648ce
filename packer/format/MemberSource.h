// The members of a pack or of a scenario folder, read the same way, for comparing packs and
// folders and for explaining their checksums. A pack's members are its directory records, in
// order; a folder's are its files in the order a pack of it holds them (ListFolderFiles), named
// as members are: Windows-1252, "\" between folder levels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "PackBase.h"
#include "PackFile.h"

namespace brisko {

class MemberSource {
public:
    explicit MemberSource(FileLayer& files = FileLayer::System());

    // Opens `path`: a folder is listed, anything else is opened as a pack. Fails as
    // CPackFile::Open does for a pack, and for a folder that cannot be listed or that holds a name
    // no pack can hold (BAD_NAME, as ListFolderFiles gives it).
    Status Open(const std::string& path);

    const std::string& Path() const { return path_; }
    bool IsPack() const { return pack_ != nullptr; }
    // The opened pack: its stored checksum and creation time. Only when IsPack().
    const CPackFile& Pack() const { return *pack_; }
    // A pack's creation time; none for a folder.
    std::optional<std::uint64_t> Created() const;

    std::size_t Count() const { return names_.size(); }
    const std::string& Name(std::size_t i) const { return names_[i]; }
    // The member's size: a pack's recorded one, a folder's file's when it was listed.
    std::uint64_t Size(std::size_t i) const { return sizes_[i]; }

    // The member's bytes: a pack's inflated (failing as CPackFile::ReadMember does), a folder's
    // file as it is now. `work` holds a pack's compressed bytes. Safe on several threads at once.
    Status Read(std::size_t i, Buffer& bytes, Buffer& work) const;

private:
    Status ListFolder();
    Status ReadFile(std::size_t i, Buffer& bytes) const;

    FileLayer& files_;
    std::string path_;
    std::unique_ptr<CPackFile> pack_;
    std::vector<std::string> names_;
    std::vector<std::uint64_t> sizes_;
};

}  // namespace brisko
