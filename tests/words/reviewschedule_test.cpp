/*
 * Tests how review progress places a word in one of the schedule's buckets, where -1 means none.
 * Record() builds a word with a stage, a state, a review time and a learn time, measured against a
 * fixed now. The parameter table maps single words to buckets. The other tests cover which time
 * counts, the due and done counts from Classify, the filtering of CountReviewBucket and GetBucket,
 * and resetting on a new Classify.
 */
#include "words/review/reviewschedule.h"

#include "words/steps/wordtime.h"

#include <gtest/gtest.h>

namespace {

std::tm Now()
{
    // The dereference relies on the literal always parsing.
    return *ParseWordTime("2024-03-10 12:00:00");
}

WordBrief Record(const char* pWord, int nStage, const char* pState, const char* pReviewTime,
                 const char* pLearnTime = "2024-01-01 00:00:00")
{
    WordBrief record;
    record.strWord = pWord;
    record.strExplain = "n. 词";
    record.strLearnTime = pLearnTime;
    record.nReviewStage = nStage;
    record.strReviewState = pState;
    record.strReviewTime = pReviewTime;
    return record;
}

struct BucketRow {
    const char* pName;
    int nStage;
    const char* pState;
    // Times are chosen as hour offsets from now, for example 04:01 on the same day is 7h59
    // earlier.
    const char* pReviewTime;  // now is 2024-03-10 12:00:00
    int nBucket;
};

class ReviewScheduleBucketTest : public ::testing::TestWithParam<BucketRow> {};

TEST_P(ReviewScheduleBucketTest, WordFallsIntoItsBucket)
{
    const BucketRow& row = GetParam();
    EXPECT_EQ(FindReviewBucket(Record("w", row.nStage, row.pState, row.pReviewTime), Now()), row.nBucket);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ReviewScheduleBucketTest,
    ::testing::Values(
        // The 8-hour review: due once 8 hours have passed.
        BucketRow{"Stage0At7h59", 0, "", "2024-03-10 04:01:00", -1},
        BucketRow{"Stage0At8h", 0, "", "2024-03-10 04:00:00", 0},
        BucketRow{"Stage0FailedAt8h", 0, "F", "2024-03-10 04:00:00", 0},
        // Passed at 8 hours: done for a day, then waiting for the 1-day review.
        BucketRow{"Stage0PassedAt24h", 0, "P", "2024-03-09 12:00:00", 0},
        BucketRow{"Stage0PassedAt25h", 0, "P", "2024-03-09 11:00:00", 1},
        BucketRow{"Stage1NotPassed", 1, "F", "2024-03-10 11:00:00", 1},
        BucketRow{"Stage1PassedAt25h", 1, "P", "2024-03-09 11:00:00", 2},
        BucketRow{"Stage2PassedAt48h", 2, "P", "2024-03-08 12:00:00", 2},
        BucketRow{"Stage4PassedAt73h", 4, "P", "2024-03-07 11:00:00", 4},
        BucketRow{"Stage7PassedAt192h", 7, "P", "2024-03-02 12:00:00", 4},
        BucketRow{"Stage15PassedAt361h", 15, "P", "2024-02-24 11:00:00", 6},
        BucketRow{"Stage30NotPassed", 30, "", "2024-03-10 12:00:00", 6},
        BucketRow{"Stage60PassedAt1441h", 60, "P", "2024-01-10 11:00:00", 8},
        // 100 days passed: done until 2400 hours, then due at 180 days.
        BucketRow{"Stage100PassedAt2400h", 100, "P", "2023-12-01 12:00:00", 8},
        BucketRow{"Stage100PassedAt2401h", 100, "P", "2023-12-01 11:00:00", 9},
        BucketRow{"Stage180Passed", 180, "P", "2023-01-01 00:00:00", -1},
        BucketRow{"Stage180NotPassed", 180, "F", "2024-03-10 12:00:00", 9},
        // Outside the schedule.
        BucketRow{"StageNotAValue", 3, "", "2024-01-01 00:00:00", -1},
        BucketRow{"StageMinusOne", -1, "", "2024-01-01 00:00:00", -1},
        BucketRow{"LowerCasePassIsNoPass", 0, "p", "2024-03-09 11:00:00", 0},
        BucketRow{"UnreadableTime", 0, "", "yesterday", -1}),
    [](const ::testing::TestParamInfo<BucketRow>& info) { return std::string(info.param.pName); });

TEST(ReviewSchedule, ReviewTimeWinsOverLearnTimeWhenPresent)
{
    // Known long ago, but reviewed an hour ago at the 8-hour stage and failed.
    EXPECT_EQ(FindReviewBucket(Record("w", 0, "F", "2024-03-10 11:00:00", "2023-01-01 00:00:00"), Now()), -1);
    // Without a review time the learn time counts; a date alone is midnight.
    EXPECT_EQ(FindReviewBucket(Record("w", 0, "", "", "2024-03-10"), Now()), 0);
    EXPECT_EQ(FindReviewBucket(Record("w", 0, "", "", "2024-03-10 05:00:00"), Now()), -1);
}

TEST(ReviewSchedule, CountsDueAndDoneAndSplitsBuckets)
{
    KnewWordRecordMap words;
    auto add = [&](WordBrief record) { words[record.strWord] = record; };
    add(Record("apple", 0, "", "", "2024-03-09 12:00:00"));            // due at 8 hours
    add(Record("bread", 0, "P", "2024-03-10 10:00:00"));               // done at 8 hours
    add(Record("cheese", 0, "P", "2024-03-08 10:00:00"));              // waits, due at 1 day
    add(Record("dates", 1, "F", "2024-03-10 10:00:00"));               // failed at 1 day: due
    add(Record("eggs", 180, "P", "2023-03-10 10:00:00"));              // finished
    add(Record("figs", -1, "", ""));                                   // outside the schedule
    CReviewSchedule schedule;
    schedule.Classify(words, Now());

    // Bucket 0 holds apple due and bread done. Bucket 1 holds cheese, passed more than 24 hours
    // ago, and the failed dates. Eggs has finished the schedule and figs lies outside it.
    const int due[kReviewStageCount] = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    const int done[kReviewStageCount] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kReviewStageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(schedule.GetDueCount(i), due[i]);
        EXPECT_EQ(schedule.GetDoneCount(i), done[i]);
    }
    EXPECT_TRUE(schedule.AnyDue());

    // Bucket 1 in key order: cheese (stage 0, below the bucket's 1) then dates.
    const WordBriefMap dueAtOneDay = schedule.CountReviewBucket(1, 1, kReviewDue);
    ASSERT_EQ(dueAtOneDay.size(), 2u);
    EXPECT_EQ(dueAtOneDay.begin()->first, 0);
    EXPECT_EQ(dueAtOneDay.at(0).strWord, "cheese");
    EXPECT_EQ(dueAtOneDay.at(1).strWord, "dates");
    EXPECT_TRUE(schedule.CountReviewBucket(1, 1, 7).empty());
    EXPECT_TRUE(schedule.CountReviewBucket(12, 1, kReviewDue).empty());
    EXPECT_EQ(schedule.GetBucket(0).at(1).strWord, "apple");
}

TEST(ReviewSchedule, NoDueWordMeansNoBadge)
{
    KnewWordRecordMap words;
    words["bread"] = Record("bread", 0, "P", "2024-03-10 10:00:00");
    CReviewSchedule schedule;
    schedule.Classify(words, Now());
    EXPECT_FALSE(schedule.AnyDue());
    // Classifying again starts from empty buckets.
    schedule.Classify({}, Now());
    EXPECT_EQ(schedule.GetDoneCount(0), 0);
}

}  // namespace
