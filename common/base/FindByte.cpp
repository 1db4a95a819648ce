/*
 * Returns a pointer to the first occurrence of a byte in a buffer, or null. Windows builds with
 * SSE2 compare sixteen bytes per step and finish the tail one byte at a time; every other build
 * hands the search to memchr.
 */
#include "FindByte.h"

#include <cstring>

#if defined(_WIN32) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

#if defined(_WIN32) && defined(__SSE2__)
const char* FindByte(const char* data, std::size_t size, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    std::size_t at = 0;
    for (; size - at >= 16; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        // Bit k of the mask is set when byte k of the block matches, so the lowest set bit is the
        // earliest hit. For example, a mask of 0b1000 returns data + at + 3.
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted));
        if (hits != 0) return data + at + __builtin_ctz(static_cast<unsigned>(hits));
    }
    for (; at < size; ++at) {
        if (data[at] == byte) return data + at;
    }
    return nullptr;
}
#else
const char* FindByte(const char* data, std::size_t size, char byte) {
    // The char is passed as its 0–255 value, so a byte such as 0xE9 compares as itself even where
    // char is signed.
    return static_cast<const char*>(std::memchr(data, static_cast<unsigned char>(byte), size));
}
#endif

}  // namespace base
