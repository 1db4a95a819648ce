/*
 * Hands out the file's lines from one buffer filled by FileLayer reads. Next looks for LF from
 * where its last search stopped, and when it finds none it calls Fill. Fill slides the unfinished
 * line to the front, doubles the buffer when that line fills it, and appends the next read. Once a
 * read returns 0 bytes, the rest is handed out as a last line ended by NONE.
 */
#include "LineReader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "FindByte.h"

namespace tavrel {

LineReader::LineReader(base::FileLayer& files, int fd, std::size_t chunkSize)
    : files_(files), fd_(fd), capacity_(chunkSize > 0 ? chunkSize : 1) {
    buffer_ = static_cast<char*>(std::malloc(capacity_));
    if (!buffer_) throw std::bad_alloc();
}

LineReader::~LineReader() {
    std::free(buffer_);
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* base = buffer_;
        const char* lf = ::base::FindByte(base + scanned_, end_ - scanned_, '\n');
        if (lf) {
            const std::size_t at = static_cast<std::size_t>(lf - base);
            std::size_t length = at - begin_;
            // The CR is taken only when the line has a byte before the LF, so a byte of the
            // previous line is never read.
            lastEnd_ = length > 0 && base[at - 1] == '\r' ? LineEnd::CR_LF : LineEnd::LF;
            if (lastEnd_ == LineEnd::CR_LF) --length;
            line = std::string_view(base + begin_, length);
            begin_ = scanned_ = at + 1;
            return true;
        }
        scanned_ = end_;
        if (atEnd_) {
            // When the data ends right after an LF, no empty last line is made.
            if (begin_ == end_) return false;
            line = std::string_view(base + begin_, end_ - begin_);
            lastEnd_ = LineEnd::NONE;
            begin_ = scanned_ = end_;
            return true;
        }
        if (!Fill()) return false;
    }
}

// Moves the unfinished line to the front, grows the buffer when the line fills it, reads more.
bool LineReader::Fill() {
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        char* grown = static_cast<char*>(std::realloc(buffer_, capacity_ * 2));
        if (!grown) throw std::bad_alloc();
        buffer_ = grown;
        capacity_ *= 2;
    }
    const std::int64_t n = files_.Read(fd_, buffer_ + end_, capacity_ - end_);
    if (n < 0) {
        failed_ = true;
        return false;
    }
    if (n == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(n);
    return true;
}

base::Status LineReadError(const std::string& path) {
    return base::Status::Error(base::Status::READ_FAILED,
                               base::Format("An unknown error occurred while accessing %1.", path));
}

}  // namespace tavrel
