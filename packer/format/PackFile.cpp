/*
 * Opens a pack for reading, checks its header, directory and trailer word against the file's size,
 * and then reads and inflates single members on request. Open always starts from Close and loads
 * through LoadDirectory, which calls CheckDataRanges. Any failure goes through Fail, which closes
 * the pack and keeps the status in error_. ReadMember needs the open descriptor and the loaded
 * directory. VerifyChecksum reads each table member through ReadMember and compares the summed
 * result with the stored checksum and the caller's value, and CheckMemberNames reports names that
 * would clash on extraction.
 */
#include "PackFile.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "ByteReader.h"
#include "MemberNames.h"
#include "MemberStream.h"
#include "PackErrors.h"
#include "PackStamp.h"

namespace brisko {
namespace {

// Status used when the buffers for one member cannot be allocated; it names both the member and
// the pack.
Status NoMemory(const std::string& path, const PackEntry& entry) {
    return Status::Error(Status::NO_MEMORY, Format("Not enough memory to read the member %1 of %2.",
                                                   MemberText(entry.Name()), path));
}

}  // namespace

CPackFile::CPackFile(FileLayer& files) : files_(files) {}

// Closing here releases the descriptor even when the caller never calls Close.
CPackFile::~CPackFile() {
    Close();
}

// Returns to the unopened state but keeps path_ and error_, so the reason for a failed Open stays
// readable afterwards; shrink_to_fit frees the directory's memory, not only its contents.
void CPackFile::Close() {
    CloseQuietly(files_, fd_);
    entries_.clear();
    entries_.shrink_to_fit();
    storedChecksum_ = created_ = 0;
    trailerOffset_ = 0;
    fileSize_ = 0;
}

// Closes first and only then stores the status, so Close cannot overwrite it; returning false lets
// Open end with a plain return Fail(...).
bool CPackFile::Fail(Status status) {
    Close();
    error_ = std::move(status);
    return false;
}

// A negative or past-the-end index gives nullptr; the pointer stays valid only until the next
// Close or Open clears entries_.
const PackEntry* CPackFile::GetEntry(std::int64_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

bool CPackFile::Open(const std::string& packPath) {
    // Reopening an open pack first releases the previous descriptor and directory.
    Close();
    path_ = packPath;
    error_ = Status::Ok();
    fd_ = files_.Open(packPath, base::kRead | base::kPlainFile);
    // EINVAL or EISDIR from the open means the path is no plain file, reported as NOT_A_PACK; any
    // other errno becomes CANNOT_OPEN.
    if (fd_ < 0 && (errno == EINVAL || errno == EISDIR)) {
        return Fail(Status::Error(Status::NOT_A_PACK,
                                  Format("%1 is not a pack: it is not a plain file.", path_)));
    }
    if (fd_ < 0) return Fail(FileError(Status::CANNOT_OPEN, packPath, errno));
    FileInfo info;
    if (files_.StatOpen(fd_, info) != 0) {
        return Fail(FileError(Status::CANNOT_OPEN, packPath, errno));
    }
    Status status;
    // A huge member count can make the directory buffer or entries_ allocation throw; that becomes
    // NO_MEMORY instead of escaping Open.
    try {
        status = LoadDirectory(info.size);
    } catch (const std::bad_alloc&) {
        status = Status::Error(Status::NO_MEMORY, Format("Not enough memory to read %1.", path_));
    }
    if (!status.ok()) return Fail(std::move(status));
    // Set only after the directory loaded, so a failed Open leaves fileSize_ at 0 from Close.
    fileSize_ = info.size;
    // PackStamp changes only on a successful open.
    PackStamp.SetChecksum(storedChecksum_);
    PackStamp.SetCreated(created_);
    return true;
}

// Reads the header, the directory and the trailer word, each only once it is known to lie inside
// the file, so that no field is trusted before it was checked.
Status CPackFile::LoadDirectory(std::uint64_t fileSize) {
    unsigned char header[kHeaderSize];
    if (fileSize < kHeaderSize) {
        return Status::Error(
            Status::NOT_A_PACK,
            Format("%1 is not a pack: it is too short to hold a pack header.", path_));
    }
    if (!ReadFully(files_, fd_, header, sizeof header, 0)) {
        // ReadFully can fail on a short read without setting errno; EIO stands in so the message
        // never reports error 0.
        return FileError(Status::READ_FAILED, path_, errno ? errno : EIO);
    }
    ByteReader reader(header, sizeof header);
    const std::uint32_t checksumLow = reader.U32();
    const std::uint32_t createdLow = reader.U32();
    const std::uint32_t count = reader.U32();
    trailerOffset_ = reader.U32();
    // The region from the header to dataStart is read as one buffer whose last word is the
    // created-high word.
    const std::uint64_t dataStart = DataAreaStart(count);
    // Checked before anything is allocated: a count too large for the file is refused here, and at
    // least the trailer word must fit behind the directory.
    if (dataStart + kWordSize > fileSize) {
        return PackDamaged(
            path_,
            Format("its directory of %1 members runs past the end of the file", Number(count)));
    }
    // The trailer must lie in or behind the data area and its whole word inside the file; the sum
    // is taken in 64 bits so an offset near the top of its range cannot wrap.
    if (trailerOffset_ < dataStart || trailerOffset_ + std::uint64_t{kWordSize} > fileSize) {
        return PackDamaged(path_, Format("its trailer offset %1 lies outside its data area",
                                         Number(trailerOffset_)));
    }
    std::vector<unsigned char> directory(static_cast<std::size_t>(dataStart - kHeaderSize));
    unsigned char trailer[kWordSize];
    if (!ReadFully(files_, fd_, directory.data(), directory.size(), kHeaderSize) ||
        !ReadFully(files_, fd_, trailer, sizeof trailer, trailerOffset_)) {
        return FileError(Status::READ_FAILED, path_, errno ? errno : EIO);
    }
    // Safe to reserve now, because the check above bounded count by the file's size.
    entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        entries_.push_back(DecodeEntry(directory.data() + std::size_t{kEntrySize} * i));
        // A name as long as the whole field has no terminator inside it.
        if (entries_.back().Name().size() == kNameFieldSize) {
            return PackDamaged(path_, Format("the name of member %1 has no end", Number(i + 1)));
        }
    }
    // All ranges are checked before the 64-bit values are assembled, so a damaged pack sets
    // neither.
    Status ranges = CheckDataRanges();
    if (!ranges.ok()) return ranges;
    ByteReader createdHigh(directory.data() + directory.size() - kWordSize, kWordSize);
    ByteReader checksumHigh(trailer, kWordSize);
    // The high word goes above the low one: high 1 and low 2 give 0x100000002.
    created_ = std::uint64_t{createdHigh.U32()} << 32 | createdLow;
    storedChecksum_ = std::uint64_t{checksumHigh.U32()} << 32 | checksumLow;
    return Status::Ok();
}

// Every member's bytes lie inside the data area, and no two members share a byte.
Status CPackFile::CheckDataRanges() const {
    // Member offsets count from the data area's start, so the area ends at trailerOffset_ minus
    // that start.
    const std::uint64_t areaSize = trailerOffset_ - DataAreaStart(entries_.size());
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const PackEntry& e = entries_[i];
        // Summed in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        if (std::uint64_t{e.dataOffset} + e.compressedSize > areaSize) {
            return PackDamaged(
                path_, Format("the data of member %1 lies outside the data area", Number(i + 1)));
        }
        // Empty members own no bytes and may share any offset, so they take no part in the overlap
        // test.
        if (e.compressedSize > 0) order.push_back(i);
    }
    // Ties on offset sort by index, so the reported pair does not depend on the sort's order.
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return entries_[a].dataOffset < entries_[b].dataOffset ||
               (entries_[a].dataOffset == entries_[b].dataOffset && a < b);
    });
    // After sorting by start, comparing neighbours is enough: if A overlaps a later C, then B
    // between them starts before A ends too. Offset 0 size 10 followed by offset 8 overlaps;
    // followed by offset 10 does not.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const PackEntry& before = entries_[order[k - 1]];
        if (std::uint64_t{before.dataOffset} + before.compressedSize >
            entries_[order[k]].dataOffset) {
            // The lower member number is named first.
            const auto [a, b] = std::minmax(order[k - 1], order[k]);
            return PackDamaged(path_, Format("the data of members %1 and %2 overlap", Number(a + 1),
                                             Number(b + 1)));
        }
    }
    return Status::Ok();
}

Status CPackFile::ReadMember(const PackEntry& entry, Buffer& data) const {
    Buffer compressed;
    return ReadMember(entry, data, compressed);
}

// The caller's compressed buffer lets repeated reads reuse its memory, as VerifyChecksum does.
Status CPackFile::ReadMember(const PackEntry& entry, Buffer& data, Buffer& compressed) const {
    // After Close or a failed Open there is no descriptor, reported as EBADF.
    if (fd_ < 0) return FileError(Status::READ_FAILED, path_, EBADF);
    const std::uint64_t dataStart = DataAreaStart(entries_.size());
    // Rechecked here because the entry is any PackEntry the caller passes, not necessarily one
    // checked by LoadDirectory.
    if (dataStart + entry.dataOffset + entry.compressedSize > trailerOffset_) {
        return MemberDamaged(path_, entry, "its data lies outside the data area");
    }
    // A recorded size beyond what the data can inflate to is refused before data is sized, so it
    // cannot force a large allocation.
    const std::uint64_t most = entry.compressedSize * kMaxInflateRatio + kMaxInflateSlack;
    if (entry.uncompressedSize > most) {
        return MemberDamaged(path_, entry, "its recorded size is more than its data can hold");
    }
    try {
        // data gets exactly the recorded size, and InflateMember receives it as the exact output
        // length, which is how short and long output are told apart.
        data.Resize(entry.uncompressedSize);
        compressed.Resize(entry.compressedSize);
    } catch (const std::bad_alloc&) {
        return NoMemory(path_, entry);
    }
    // Without compressed bytes only an empty member is valid.
    if (entry.compressedSize == 0) {
        if (entry.uncompressedSize == 0) return Status::Ok();
        return MemberDamaged(path_, entry, "it holds no data");
    }
    if (!ReadFully(files_, fd_, compressed.data(), compressed.size(),
                   dataStart + entry.dataOffset)) {
        return FileError(Status::READ_FAILED, path_, errno ? errno : EIO);
    }
    // NO_MEMORY breaks out to the shared return below, which also covers any result not listed.
    switch (InflateMember(compressed.data(), compressed.size(), data.data(), data.size())) {
        case InflateResult::OK:
            return Status::Ok();
        case InflateResult::BAD_DATA:
            return MemberDamaged(path_, entry, "its data does not inflate");
        case InflateResult::TOO_SHORT:
            return MemberDamaged(path_, entry, "its data inflates to less than its recorded size");
        case InflateResult::TOO_LONG:
            return MemberDamaged(path_, entry, "its data inflates to more than its recorded size");
        case InflateResult::TRAILING:
            return MemberDamaged(path_, entry, "bytes follow the end of its data");
        case InflateResult::NO_MEMORY:
            break;
    }
    return NoMemory(path_, entry);
}

ChecksumResult CPackFile::VerifyChecksum(std::uint64_t expected) {
    // Clears an earlier error; on failure error_ holds the member's status and the result is
    // CHECK_FAILED_ALL.
    error_ = Status::Ok();
    // The sum is seeded with the creation time, so the same tables give another checksum under
    // another time.
    ChecksumState state = StartChecksum(created_);
    Buffer data;
    Buffer compressed;
    for (const PackEntry& entry : entries_) {
        // Only table members feed the checksum; the others are not read here.
        if (!IsTableName(entry.Name())) continue;
        Status status = ReadMember(entry, data, compressed);
        if (!status.ok()) {
            error_ = std::move(status);
            return CHECK_FAILED_ALL;
        }
        TableSum(data.view(), state);
    }
    return CompareChecksums(state.accumulator, storedChecksum_, expected);
}

ChecksumResult CPackFile::VerifyChecksum(std::uint32_t expectedLow, std::int32_t expectedHigh) {
    // The high half is cast to unsigned first so its bits stay as they are: -1 puts 0xFFFFFFFF in
    // the upper word instead of sign-extending over the low one.
    return VerifyChecksum(std::uint64_t{static_cast<std::uint32_t>(expectedHigh)} << 32 |
                          expectedLow);
}

Status CPackFile::CheckMemberNames() const {
    // The views point into entries_, and the clash's first and second index into names in
    // directory order.
    std::vector<std::string_view> names;
    names.reserve(entries_.size());
    for (const PackEntry& entry : entries_)
        names.push_back(entry.Name());
    const NameClash clash = brisko::CheckMemberNames(names);
    const auto quoted = [&](std::size_t i) { return "\"" + MemberText(names[i]) + "\""; };
    switch (clash.kind) {
        case NameClash::NONE:
            return Status::Ok();
        case NameClash::UNSAFE:
            return Status::Error(
                Status::BAD_NAME,
                Format("The pack %1 cannot be extracted safely: the member name %2 %3.", path_,
                       quoted(clash.first), UnsafeNameReason(names[clash.first])));
        case NameClash::SAME_NAME:
            return Status::Error(
                Status::BAD_NAME,
                Format("The pack %1 cannot be extracted safely: the members %2 and %3 would "
                       "overwrite each other.",
                       path_, quoted(clash.first), quoted(clash.second)));
        // Handled after the switch, so the final return also covers any kind not listed.
        case NameClash::FILE_AND_FOLDER:
            break;
    }
    return Status::Error(
        Status::BAD_NAME,
        Format("The pack %1 cannot be extracted safely: the member %2 is also the folder of %3.",
               path_, quoted(clash.first), quoted(clash.second)));
}

}  // namespace brisko
