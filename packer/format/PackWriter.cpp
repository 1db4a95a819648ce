/*
 * Builds a pack file from files named relative to a base folder. WritePackFile constructs a
 * PackWrite and runs it: Run checks the names, stats each file to build the directory, writes a
 * provisional head, and lets CompressInOrder hand each compressed member to Append, which fills
 * its directory entry, writes its bytes and adds table sums to the checksum. Finish then writes
 * the checksum's high word at the trailer, rewrites the head at offset 0 with the final values and
 * commits the file. Append depends on members arriving in index order, since each offset follows
 * from the member before it.
 */
#include "PackWriter.h"

#include <cerrno>
#include <chrono>
#include <new>

#include "ByteReader.h"
#include "Checksum.h"
#include "HostPath.h"
#include "MemberCompressor.h"
#include "MemberNames.h"
#include "PackBase.h"
#include "PackEntry.h"
#include "PackErrors.h"
#include "PackFormat.h"
#include "PackStamp.h"

namespace brisko {
namespace {

using Clock = std::chrono::steady_clock;

Status BadName(const std::string& message) {
    return Status::Error(Status::BAD_NAME, message);
}

// Every name fits the name field and can be extracted again without clashing with another.
Status CheckNames(const NameList& names, const std::string& baseFolder) {
    // The views point into names, which outlive the check.
    std::vector<std::string_view> views(names.begin(), names.end());
    for (const std::string& name : names) {
        // A throwaway entry tests only SetName's length limit, so an overlong name is found before
        // any file is stat'ed.
        PackEntry probe;
        if (!probe.SetName(name)) {
            return BadName(
                Format("The name %1 is too long for a pack: member names have at most "
                       "259 characters.",
                       HostJoin(baseFolder, name)));
        }
    }
    const NameClash clash = CheckMemberNames(views);
    // Messages name the full source path built from the base folder, not the bare member name.
    const auto source = [&](std::size_t i) { return HostJoin(baseFolder, names[i]); };
    switch (clash.kind) {
        case NameClash::NONE:
            return Status::Ok();
        case NameClash::UNSAFE:
            return BadName(Format("The name \"%1\" cannot be packed: it %2.",
                                  MemberText(names[clash.first]),
                                  UnsafeNameReason(names[clash.first])));
        case NameClash::SAME_NAME:
            return BadName(Format("%1 and %2 differ only in letter case; a pack cannot hold both.",
                                  source(clash.first), source(clash.second)));
        case NameClash::FILE_AND_FOLDER:
            break;
    }
    return BadName(Format("%1 has the name of the folder of %2; a pack cannot hold both.",
                          source(clash.first), source(clash.second)));
}

// The directory as far as it is known before compressing: names and uncompressed sizes. Each
// member file must exist, be a plain file and stay below 2 GiB.
Status BuildDirectory(FileLayer& files, const NameList& names, const std::string& baseFolder,
                      std::vector<PackEntry>& entries, std::vector<MemberJob>& jobs) {
    // Both vectors are sized to names so index i means the same member in names, entries and jobs.
    entries.resize(names.size());
    jobs.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        MemberJob& job = jobs[i];
        job.sourcePath = SourcePath(baseFolder, names[i], files);
        FileInfo info;
        // Stat's errno goes into the message for the source path.
        if (files.Stat(job.sourcePath, info) != 0) {
            return FileError(Status::CANNOT_OPEN, job.sourcePath, errno);
        }
        if (!info.IsFile()) {
            return Status::Error(Status::CANNOT_OPEN,
                                 Format("%1 is not a file that can be packed.", job.sourcePath));
        }
        // The size is checked before the narrowing cast below, which therefore keeps the value.
        if (info.size >= kMemberSizeLimit) {
            return Status::Error(
                Status::TOO_LARGE,
                Format("%1 is too large for a pack: a member must stay below 2 GiB.",
                       job.sourcePath));
        }
        job.size = static_cast<std::uint32_t>(info.size);
        // This flag decides in Append whether the member's sum goes into the checksum.
        job.table = IsTableName(names[i]);
        entries[i].SetName(names[i]);
        entries[i].uncompressedSize = job.size;
    }
    return Status::Ok();
}

// Header, directory and created-high word: provisional at first, final at the end.
std::vector<unsigned char> EncodeHead(std::uint64_t checksum, std::uint64_t created,
                                      std::uint32_t trailer,
                                      const std::vector<PackEntry>& entries) {
    // Sized to the data area's start: header, one encoded entry per member, then the created-high
    // word.
    std::vector<unsigned char> head(DataAreaStart(entries.size()));
    // Only the low halves live in the header; the checksum's high half goes at the trailer and the
    // created high half behind the directory.
    PutU32(&head[kChecksumLowOffset], static_cast<std::uint32_t>(checksum));
    PutU32(&head[kCreatedLowOffset], static_cast<std::uint32_t>(created));
    PutU32(&head[kMemberCountOffset], static_cast<std::uint32_t>(entries.size()));
    PutU32(&head[kTrailerOffsetOffset], trailer);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EncodeEntry(entries[i], &head[kHeaderSize + kEntrySize * i]);
    }
    PutU32(&head[DirectoryEnd(entries.size())], static_cast<std::uint32_t>(created >> 32));
    return head;
}

Status WriteError(const std::string& packPath, const AtomicFile& file) {
    return FileError(Status::WRITE_FAILED, packPath, file.Error());
}

Status TooLarge(const std::string& packPath) {
    return Status::Error(
        Status::TOO_LARGE,
        Format("The pack %1 would reach 4 GiB; a pack must stay below 4 GiB.", packPath));
}

class PackWrite {
public:
    // Holds references to the caller's arguments, so a PackWrite must not outlive the call it is
    // made in, as in WritePackFile.
    PackWrite(const NameList& names, const std::string& packPath, const std::string& baseFolder,
              const PackWriteOptions& options, PackWritten* written)
        : names_(names),
          packPath_(packPath),
          baseFolder_(baseFolder),
          options_(options),
          files_(options.files ? *options.files : FileLayer::System()),
          file_(files_, packPath),
          written_(written) {}

    Status Run();

private:
    Status Append(std::size_t index, CompressedMember& member);
    Status Finish();

    const NameList& names_;
    const std::string& packPath_;
    const std::string& baseFolder_;
    const PackWriteOptions& options_;
    FileLayer& files_;
    // Written beside its final place and moved there only by Commit in Finish.
    AtomicFile file_;
    std::vector<PackEntry> entries_;
    std::vector<MemberJob> jobs_;
    std::uint64_t created_ = 0;
    ChecksumState checksum_;
    // Seconds spent in Append, summed over all members.
    double writing_ = 0;
    PackWritten* written_;
};

Status PackWrite::Run() {
    // An empty list returns before any file is created, so nothing is written and PackStamp is
    // untouched.
    if (names_.empty()) {
        return Status::Error(Status::NOTHING_TO_PACK,
                             Format("There are no files to pack into %1.", packPath_));
    }
    Status status = CheckNames(names_, baseFolder_);
    if (status.ok()) status = BuildDirectory(files_, names_, baseFolder_, entries_, jobs_);
    if (!status.ok()) return status;
    // Even a pack of empty members needs the head and the trailer word; reaching the limit exactly
    // is refused, since a pack stays below it.
    if (DataAreaStart(entries_.size()) + kWordSize >= options_.packSizeLimit) {
        return TooLarge(packPath_);
    }

    // A given time makes the output reproducible; it also seeds the checksum.
    created_ = options_.created ? *options_.created : CurrentCreatedTime();
    if (!file_.Create()) {
        return base::CreateError(files_, Status::CANNOT_OPEN, packPath_, file_.Error());
    }
    checksum_ = StartChecksum(created_);

    // The provisional directory: sizes as they are on disk, offsets as if nothing compressed.
    std::uint32_t offset = 0;
    // Provisional offsets as if nothing compressed: sizes 100 and 50 give offsets 0 and 100, with
    // compressed sizes equal to those.
    for (PackEntry& entry : entries_) {
        entry.compressedSize = entry.uncompressedSize;
        entry.dataOffset = offset;
        offset += entry.uncompressedSize;
    }
    const std::vector<unsigned char> head =
        EncodeHead(checksum_.accumulator, created_, 0, entries_);
    // The head is written first so members start at the data area; Finish later overwrites it in
    // place.
    if (!file_.Write(head.data(), head.size())) return WriteError(packPath_, file_);

    CompressTimes times;
    // Append is called once per member and reads the entry before it, so members must reach it in
    // index order.
    status = CompressInOrder(
        jobs_, options_, packPath_,
        [this](std::size_t index, CompressedMember& member) { return Append(index, member); },
        &times);
    // Finish runs only when every member was appended.
    if (status.ok()) status = Finish();
    // Timings are filled even when the write failed.
    if (options_.timings) {
        options_.timings->reading = times.reading;
        options_.timings->compressing = times.compressing;
        options_.timings->checksum = times.checksum;
        options_.timings->writing = writing_;
    }
    return status;
}

// Appends one compressed member behind the one before it and adds its table to the checksum.
Status PackWrite::Append(std::size_t index, CompressedMember& member) {
    Clock::time_point start = Clock::now();
    PackEntry& entry = entries_[index];
    entry.compressedSize = static_cast<std::uint32_t>(member.bytes.size());
    // Offsets count from the data area: a previous member at 0 with 40 compressed bytes puts this
    // one at 40.
    entry.dataOffset =
        index == 0 ? 0 : entries_[index - 1].dataOffset + entries_[index - 1].compressedSize;
    // Position is the absolute file offset; the member plus the trailer word must end below the
    // limit, so ending exactly at it is refused.
    if (file_.Position() + member.bytes.size() + kWordSize >= options_.packSizeLimit) {
        return TooLarge(packPath_);
    }
    if (!file_.Write(member.bytes.data(), member.bytes.size())) {
        return WriteError(packPath_, file_);
    }
    // The sum was computed with the member; only tables apply it, matching what VerifyChecksum
    // reads back.
    if (jobs_[index].table) member.sum.ApplyTo(checksum_);
    writing_ += std::chrono::duration<double>(Clock::now() - start).count();
    if (options_.progress) options_.progress(index + 1, entries_.size());
    return Status::Ok();
}

// The checksum's high half at T, then the final header and directory over the provisional ones.
Status PackWrite::Finish() {
    // The current position, just behind the last member, is where the trailer word goes.
    const std::uint32_t trailer = static_cast<std::uint32_t>(file_.Position());
    unsigned char high[kWordSize];
    PutU32(high, static_cast<std::uint32_t>(checksum_.accumulator >> 32));
    const std::vector<unsigned char> head =
        EncodeHead(checksum_.accumulator, created_, trailer, entries_);
    // The high word is appended first while the position is still at the trailer, then the head is
    // rewritten at offset 0 with final sizes, offsets, trailer and checksum low half; Commit comes
    // last, and any failure leaves the old pack as it was.
    if (!file_.Write(high, sizeof high) || !file_.WriteAt(head.data(), head.size(), 0) ||
        !file_.Commit()) {
        return WriteError(packPath_, file_);
    }
    // Only a complete pack gives its values.
    PackStamp.SetChecksum(checksum_.accumulator);
    PackStamp.SetCreated(created_);
    if (written_) {
        written_->checksum = checksum_.accumulator;
        written_->created = created_;
        written_->members = static_cast<std::uint32_t>(entries_.size());
        // Summed in 64 bits, since many members together can pass 4 GiB.
        written_->uncompressedBytes = 0;
        for (const PackEntry& entry : entries_)
            written_->uncompressedBytes += entry.uncompressedSize;
        // The file ends with the trailer word.
        written_->packBytes = trailer + std::uint64_t{kWordSize};
    }
    return Status::Ok();
}

}  // namespace

std::uint64_t CurrentCreatedTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // Milliseconds since the system clock's epoch are scaled to the pack's units and shifted by
    // the epoch's offset; finer precision is dropped.
    return kUnixEpochAsCreated + static_cast<std::uint64_t>(ms) * kCreatedTicksPerMillisecond;
}

Status WritePackFile(const NameList& names, const std::string& packPath,
                     const std::string& baseFolder, const PackWriteOptions& options,
                     PackWritten* written) {
    const Clock::time_point start = Clock::now();
    Status status;
    // A bad_alloc from building or running the write becomes NO_MEMORY instead of escaping.
    try {
        PackWrite write(names, packPath, baseFolder, options, written);
        status = write.Run();
    } catch (const std::bad_alloc&) {
        status =
            Status::Error(Status::NO_MEMORY, Format("Not enough memory to write %1.", packPath));
    }
    // The total wall time is recorded on failure too.
    if (options.timings) {
        options.timings->total = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return status;
}

}  // namespace brisko
