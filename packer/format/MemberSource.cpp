/*
 * Gives a pack's members and a folder's files one list of names and sizes, filled by Open, and
 * reads member i from whichever was opened. Open must come before Count, Name, Size or Read: a
 * pack's bytes come inflated through CPackFile, and a folder's come straight from the file listed
 * under that name.
 */
#include "MemberSource.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "FolderOps.h"
#include "HostPath.h"

namespace brisko {

MemberSource::MemberSource(FileLayer& files) : files_(files) {}

Status MemberSource::Open(const std::string& path) {
    // Everything from a previous Open is cleared first, so no pack or names of an earlier source
    // survive, and IsPack() stays false unless this pack opens.
    path_ = path;
    pack_.reset();
    names_.clear();
    sizes_.clear();
    if (FolderExists(path, files_)) return ListFolder();
    auto pack = std::make_unique<CPackFile>(files_);
    if (!pack->Open(path)) return pack->Error();
    for (std::uint32_t i = 0; i < pack->GetCount(); ++i) {
        names_.emplace_back(pack->GetEntry(i)->Name());
        sizes_.push_back(pack->GetEntry(i)->uncompressedSize);
    }
    pack_ = std::move(pack);
    return Status::Ok();
}

std::optional<std::uint64_t> MemberSource::Created() const {
    // A folder has no creation time of its own; DiffSources gives it the other side's.
    if (!pack_) return std::nullopt;
    return pack_->Created();
}

Status MemberSource::ListFolder() {
    Status status = ListFolderFiles(path_, path_, names_, files_);
    if (!status.ok()) return status;
    for (const std::string& name : names_) {
        const std::string file = SourcePath(path_, name, files_);
        FileInfo info;
        if (files_.Stat(file, info) != 0) return FileError(Status::CANNOT_OPEN, file, errno);
        sizes_.push_back(info.size);
    }
    return Status::Ok();
}

Status MemberSource::Read(std::size_t i, Buffer& bytes, Buffer& work) const {
    if (pack_)
        return pack_->ReadMember(*pack_->GetEntry(static_cast<std::int64_t>(i)), bytes, work);
    return ReadFile(i, bytes);
}

// The file as it is now: a file that grew or shrank since it was listed is read whole.
Status MemberSource::ReadFile(std::size_t i, Buffer& bytes) const {
    const std::string file = SourcePath(path_, names_[i], files_);
    int fd = files_.Open(file, base::kRead | base::kPlainFile);
    if (fd < 0) return FileError(Status::CANNOT_OPEN, file, errno);
    FileInfo info;
    Status status;
    try {
        if (files_.StatOpen(fd, info) != 0) throw std::system_error(errno, std::generic_category());
        // The buffer is one byte larger than the size, so a file that kept its size never fills it
        // and the next Read returns 0 without growing. Example: 100 bytes gives a 101-byte buffer;
        // after 100 bytes the loop reads again, gets 0 and trims to 100.
        bytes.Resize(static_cast<std::size_t>(info.size) + 1);
        std::size_t have = 0;
        for (std::int64_t n;
             (n = files_.Read(fd, bytes.data() + have, bytes.size() - have)) != 0;) {
            if (n < 0) throw std::system_error(errno, std::generic_category());
            have += static_cast<std::size_t>(n);
            // A full buffer means the file grew, so the buffer doubles and keeps what was read.
            // Example: a listed 100-byte file now holding 150 bytes fills 101, grows to 202, and
            // ends trimmed to 150.
            if (have == bytes.size()) {
                Buffer grown;
                grown.Resize(have * 2);
                std::memcpy(grown.data(), bytes.data(), have);
                bytes = std::move(grown);
            }
        }
        bytes.Resize(have);
    } catch (const std::system_error& error) {
        status = FileError(Status::READ_FAILED, file, error.code().value());
    } catch (const std::bad_alloc&) {
        status = Status::Error(Status::NO_MEMORY, Format("Not enough memory to read %1.", file));
    }
    CloseQuietly(files_, fd);
    return status;
}

}  // namespace brisko
