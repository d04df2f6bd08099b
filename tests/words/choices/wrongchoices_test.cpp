/*
 * Tests how answer slots are drawn for a multiple-choice question. DrawRightSlot picks the
 * position of the right text, and DrawChoiceSlots fills the other slots with wrong texts taken
 * from a pool. Each draw is preceded by SeedWordRandom with a fixed seed, so the cases are checked
 * under twenty and two hundred known seeds.
 */
#include "words/choices/wrongchoices.h"
#include "words/steps/wordrandom.h"
#include "platform/strutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Trims and lower-cases each text byte by byte, so texts that differ only in spacing or case count
// as one. The set's size is the number of distinct texts.
std::set<std::string> LowerTrimmed(const std::vector<std::string>& texts)
{
    std::set<std::string> seen;
    for (std::string text : texts) {
        text = str::Trimmed(text);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        seen.insert(text);
    }
    return seen;
}

struct PoolCase {
    const char* name;
    StringMap pool;
    int nFilled;  // slots holding a text, the right one included
};

}  // namespace

TEST(WrongChoices, SlotsHoldDistinctTextsAndStopWhenThePoolRunsOut)
{
    // Duplicates are judged on trimmed, lower-cased text: " SAME " matches "same", and "Right" or
    // "right " repeat the right text, so they are never placed. Blank texts are skipped as well.
    const PoolCase cases[] = {
        {"plenty", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "right"}}, 4},
        {"exactly enough", {{1, "a"}, {2, "b"}, {3, "c"}}, 4},
        {"all the same", {{1, "same"}, {2, "same"}, {3, " SAME "}, {4, "same"}}, 2},
        {"only the right one", {{1, "Right"}, {2, "right "}}, 1},
        {"empty", {}, 1},
        {"blank texts never placed", {{1, ""}, {2, "  "}, {3, "x"}}, 2},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned nSeed = 0; nSeed < 20; ++nSeed) {
            SeedWordRandom(nSeed);
            const int nRight = DrawRightSlot(4);
            const std::vector<std::string> slots = DrawChoiceSlots(c.pool, "right", 4, nRight);
            ASSERT_EQ(slots.size(), 4u);
            // Whatever the pool, the right text sits in the slot drawn for it, and slots left
            // unfilled hold empty strings.
            EXPECT_EQ(slots[static_cast<std::size_t>(nRight)], "right");
            std::vector<std::string> filled;
            std::copy_if(slots.begin(), slots.end(), std::back_inserter(filled),
                         [](const std::string& s) { return !s.empty(); });
            EXPECT_EQ(static_cast<int>(filled.size()), c.nFilled);
            EXPECT_EQ(LowerTrimmed(filled).size(), filled.size());
        }
    }
}

TEST(WrongChoices, RightSlotStaysInRange)
{
    std::set<int> seen;
    for (unsigned nSeed = 0; nSeed < 200; ++nSeed) {
        SeedWordRandom(nSeed);
        const int n = DrawRightSlot(4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
    }
    // All four positions must turn up over the 200 seeds. A slot count of 0 yields an empty
    // vector.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(DrawRightSlot(1), 0);
    EXPECT_TRUE(DrawChoiceSlots({{1, "a"}}, "r", 0, 0).empty());
}
