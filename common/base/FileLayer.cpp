// What the file layer's callers share, on every host.
#include "FileLayer.h"

#include <cerrno>

#include "PathSplit.h"

namespace base {
namespace {

// The path without separators at its end; a root stays whole.
std::string WithoutTrailingSeparators(std::string_view path) {
    // HostRootLength keeps a root whole, so "/" stays "/" while "a/b//" becomes "a/b"; without it
    // a root would be cut to an empty string.
    const std::size_t root = HostRootLength(path);
    while (path.size() > root && IsHostSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

}  // namespace

// Short reads are normal, so this loops until `size` is used up; only a positioned read advances
// `offset` itself, while a current-position read lets the descriptor move.
bool ReadFully(FileLayer& files, int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    char* to = static_cast<char*>(buffer);
    while (size > 0) {
        const std::int64_t n = offset == kCurrentPosition ? files.Read(fd, to, size)
                                                          : files.ReadAt(fd, to, size, offset);
        if (n < 0) return false;
        // The end of the file came before `size` bytes: errno 0 tells the caller this apart from a
        // failed read, which leaves errno set.
        if (n == 0) {
            errno = 0;
            return false;
        }
        to += n;
        size -= static_cast<std::size_t>(n);
        if (offset != kCurrentPosition) offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool WriteFully(FileLayer& files, int fd, const void* data, std::size_t size,
                std::uint64_t offset) {
    const char* from = static_cast<const char*>(data);
    while (size > 0) {
        const std::int64_t n = offset == kCurrentPosition
                                   ? files.Write(fd, from, size)
                                   : files.WriteAt(fd, from, size, offset);
        if (n < 0) return false;
        // A write that moves nothing would loop here forever, so it is reported as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        from += n;
        size -= static_cast<std::size_t>(n);
        if (offset != kCurrentPosition) offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

void CloseQuietly(FileLayer& files, int& fd) {
    if (fd < 0) return;
    // The caller's failure reason must survive the close, whose own result is dropped.
    const int saved = errno;
    files.Close(fd);
    errno = saved;
    // Resetting to -1 makes a second call a no-op, as when Abandon runs again from a destructor.
    fd = -1;
}

int ReadWholeFile(FileLayer& files, const std::string& path, std::string& bytes) {
    int fd = files.Open(path, kRead | kPlainFile);
    if (fd < 0) return errno ? errno : EIO;
    FileInfo info;
    int error = 0;
    if (files.StatOpen(fd, info) != 0) {
        error = errno ? errno : EIO;
    } else {
        // The size is a first guess: the file may grow or shrink while it is read.
        bytes.clear();
        // One spare byte beyond the stated size lets a file of exactly that size end with a read
        // of 0 and no growth. For a stated size of 0 the buffer holds 1 byte and the first read
        // returns 0.
        bytes.resize(static_cast<std::size_t>(info.size) + 1);
        std::size_t have = 0;
        for (;;) {
            // The buffer doubles only when full: 100 stated bytes give 101, and a file grown to
            // 150 grows it to 202.
            if (have == bytes.size()) bytes.resize(bytes.size() * 2);
            const std::int64_t n = files.Read(fd, bytes.data() + have, bytes.size() - have);
            if (n < 0) {
                error = errno ? errno : EIO;
                break;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        bytes.resize(have);
    }
    CloseQuietly(files, fd);
    return error;
}

// Walks up one folder at a time, keeping the last one missing. For "a/b/c" with only "a": the
// parent "a/b" is missing, so `missing` becomes "a/b"; its parent "a" exists, so "a/b" is
// returned.
std::string MissingFolderOnTheWay(FileLayer& files, const std::string& path) {
    std::string missing;
    std::string current = WithoutTrailingSeparators(path);
    for (;;) {
        const std::string parent = WithoutTrailingSeparators(SplitHostPath(current).folder);
        FileInfo info;
        // An empty parent (a bare name) or a parent equal to itself (a root) ends the walk.
        if (parent.empty() || parent == current) return missing;
        // An existing parent ends the walk; any other failure, such as EACCES, ends it too, with
        // what was found so far.
        if (files.Stat(parent, info) == 0 || errno != ENOENT) return missing;
        missing = current = parent;
    }
}

}  // namespace base
