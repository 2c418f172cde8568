// The shared texts of the send list's messages.
#include "client/sending/shared_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pellora {
namespace {

TEST(SharedText, CopiesShareOneBlockThatOutlivesTheFirst) {
    // The explicit length 6 keeps the embedded NUL and the bytes after it. Construction from the
    // literal without a length would stop at the NUL.
    const std::string bytes("a\0b\x04\xb0\xa1", 6);  // any bytes, a NUL among them
    std::vector<SharedText> copies;
    {
        SharedText first(bytes);
        copies.assign(3, first);
        // Equal data pointers show that the three copies share one block with the first instead of
        // copying the bytes.
        EXPECT_EQ(copies[2].View().data(), first.View().data());
    }
    // The block outlives `first`, which has already gone out of scope here.
    for (const SharedText& copy : copies) EXPECT_EQ(copy.Str(), bytes);

    SharedText moved = std::move(copies[0]);
    EXPECT_TRUE(copies[0].empty());
    const SharedText& same = copies[1];
    // Self-copy and self-move through aliases must leave the text intact, not release the shared
    // block.
    copies[1] = same;  // itself
    SharedText& alias = copies[2];
    copies[2] = std::move(alias);
    EXPECT_EQ(copies[1], bytes);
    EXPECT_EQ(copies[2], bytes);
    // Giving one copy new text detaches only that copy. The moved-to text keeps the original six
    // bytes.
    copies[1] = SharedText("other");  // the others keep the first text
    EXPECT_EQ(copies[1], "other");
    EXPECT_EQ(moved, bytes);
    EXPECT_EQ(moved.size(), 6u);
}

TEST(SharedText, EmptyTextsHoldNothing) {
    for (const SharedText& text : {SharedText(), SharedText(""), SharedText(std::string())}) {
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(text.size(), 0u);
        EXPECT_EQ(text, "");
        EXPECT_EQ(text.Str(), "");
    }
}

// Four threads each make and drop a thousand copies of one text at once. The original is expected
// to keep its 100 bytes afterwards, so the share count has to stay right under concurrent changes.
TEST(SharedText, CopiesMayBeDroppedOnSeveralThreads) {
    SharedText text(std::string(100, 'x'));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([copy = text] {
            std::vector<SharedText> more(1000, copy);
            for (const SharedText& m : more) ASSERT_EQ(m.size(), 100u);
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(text, std::string(100, 'x'));
}

}  // namespace
}  // namespace pellora
