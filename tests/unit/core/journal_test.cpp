/*
 * Checks that a journal bounds its memory by dropping old entries, and that turning keeping off
 * empties it and ignores new records.
 */
#include "platform/core/journal.h"

#include <gtest/gtest.h>

namespace {

using platform::Journal;

TEST(Journal, KeepsTheNewestEntriesUpToItsCapAndNothingWhenNobodyReads) {
    Journal j;
    for (std::size_t i = 0; i < Journal::kMaxEntries * 3; ++i) j.record("move", {{"n", i}});
    EXPECT_LE(j.entries().size(), Journal::kMaxEntries);
    // The lower bound lets old entries go in batches, as long as at least half the cap remains.
    EXPECT_GE(j.entries().size(), Journal::kMaxEntries / 2);
    EXPECT_EQ(j.entries().back()["n"], Journal::kMaxEntries * 3 - 1);  // the newest stay

    j.setKeeping(false);
    EXPECT_TRUE(j.entries().empty());
    j.record("sound", {{"clip", "tap"}});
    EXPECT_TRUE(j.take().empty());
    j.setKeeping(true);
    j.record("sound", {{"clip", "tap"}});
    EXPECT_EQ(j.take().size(), 1u);
}

}  // namespace
