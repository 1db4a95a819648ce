// Finding one byte in a buffer, as memchr does: the tables are split into lines by it. Windows'
// C library (msvcrt) searches a byte at a time, three times slower than glibc over a table of
// 100 MB; there it goes sixteen bytes at a step.
#pragma once

#include <cstddef>

namespace base {

// The first `byte` in data[0, size), or null when there is none.
const char* FindByte(const char* data, std::size_t size, char byte);

}  // namespace base
