#include "FindByte.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

// Where the byte is found in buffers of every length around the steps the search takes, bytes of
// the game's code page (above 0x7F) among them.
TEST(FindByteTest, TheFirstByteOrNone) {
    for (std::size_t size = 0; size <= 40; ++size) {
        for (const char byte : {'\n', ',', '\0', '\x80', '\xFF'}) {
            const std::string filler(size, 'x');
            EXPECT_EQ(FindByte(filler.data(), size, byte), nullptr) << size;
            for (std::size_t at = 0; at < size; ++at) {
                std::string text = filler;
                text[at] = byte;
                if (at + 1 < size) text[size - 1] = byte;  // a later one does not count
                EXPECT_EQ(FindByte(text.data(), size, byte), text.data() + at)
                    << "size " << size << ", at " << at << ", byte " << int(byte);
            }
        }
    }
}

// A byte just past the given size is not looked at, nor one before the start.
TEST(FindByteTest, OnlyTheGivenBytesAreSearched) {
    const std::string text = "\nabcdefghijklmnopqrstuvwxyz\n";
    EXPECT_EQ(FindByte(text.data() + 1, text.size() - 2, '\n'), nullptr);
    EXPECT_EQ(FindByte(text.data() + 1, text.size() - 1, '\n'), text.data() + text.size() - 1);
}

}  // namespace
}  // namespace base
