// The data-embedding helper gives back each file's bytes exactly, nothing added.
#include "common_embed_fixture.h"

#include "common/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

// Checks embedded fixtures against known contents: one holding each byte value at its own index,
// one empty, and one of text. The first must also start on a 16-byte boundary.
TEST(EmbedData, GivesBackEveryByteOfTheFile) {
    const auto bytes = common_fixture::every_byte();
    ASSERT_EQ(bytes.size(), 256u);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(std::to_integer<unsigned>(bytes[i]), i);
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % 16, 0u);
}

TEST(EmbedData, KeepsEmptyAndTextFilesApart) {
    EXPECT_TRUE(common_fixture::empty().empty());
    // The final newline and the two bytes of the accented letter must both survive.
    EXPECT_EQ(common::as_text(common_fixture::words()), "teh\ncaf\xC3\xA9\n");
}

}  // namespace
