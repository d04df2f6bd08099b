/*
 * Places each known word into one of ten review buckets from its stage, its pass state and the
 * whole hours since its last review or learning, then counts per bucket the words due there and
 * those done. FindReviewBucket decides one word; Classify fills the buckets and counts, which stay
 * empty or zero until it runs.
 */
#include "words/review/reviewschedule.h"

#include "words/steps/wordtime.h"

namespace {

// Passed at a stage, a word stays done in that stage's bucket for this many hours and
// then waits, due, in the next bucket. Indexed by stage; the last stage ends the schedule.
constexpr std::array<long long, kReviewStageCount> kPassedHours = {24, 24, 48, 72, 192, 360, 720, 1440, 2400, -1};

// Turns a stored stage value into its index, e.g. 4 gives 3 and 180 gives 9; any other value gives
// -1 and keeps the word out of every bucket.
int StageIndex(int nStageValue)
{
    for (int i = 0; i < kReviewStageCount; ++i)
        if (ReviewStageValues[static_cast<std::size_t>(i)] == nStageValue)
            return i;
    return -1;
}

}  // namespace

int FindReviewBucket(const WordBrief& record, const std::tm& now)
{
    const int nStage = StageIndex(record.nReviewStage);
    if (nStage < 0)
        return -1;
    // A word never reviewed is timed from when it was learned.
    const std::string& strTime = record.strReviewTime.empty() ? record.strLearnTime : record.strReviewTime;
    const std::optional<long long> seconds = SecondsBetween(strTime, now);
    if (!seconds)
        return -1;
    // Whole hours, the fraction dropped toward zero.
    const long long nHours = *seconds / 3600;
    const bool bPassed = record.strReviewState == "P";
    if (!bPassed) {
        // Unpassed at the 8-hour stage, a word is in no bucket until 8 whole hours have passed; at
        // a later stage it is due in its own bucket at once.
        if (nStage == 0)
            return nHours >= 8 ? 0 : -1;
        return nStage;
    }
    const long long nLimit = kPassedHours[static_cast<std::size_t>(nStage)];
    if (nLimit < 0)
        return -1;
    // Passed at stage value 4 (index 3, limit 72 hours) 80 hours ago, a word moves to bucket 4,
    // where its value 4 is below 7 and so counts as due; at exactly 72 hours it still counts done
    // in bucket 3.
    return nHours <= nLimit ? nStage : nStage + 1;
}

void CReviewSchedule::Classify(const KnewWordRecordMap& words, const std::tm& now)
{
    for (WordBriefMap& bucket : m_buckets)
        bucket.clear();
    for (const auto& [key, record] : words) {
        if (record.nReviewStage == -1)
            continue;
        const int nBucket = FindReviewBucket(record, now);
        if (nBucket < 0)
            continue;
        WordBriefMap& bucket = m_buckets[static_cast<std::size_t>(nBucket)];
        bucket.emplace(static_cast<int>(bucket.size()) + 1, record);
    }
    for (int i = 0; i < kReviewStageCount; ++i) {
        const int nValue = ReviewStageValues[static_cast<std::size_t>(i)];
        m_due[static_cast<std::size_t>(i)] = static_cast<int>(CountReviewBucket(i, nValue, kReviewDue).size());
        m_done[static_cast<std::size_t>(i)] = static_cast<int>(CountReviewBucket(i, nValue, kReviewDone).size());
    }
}

WordBriefMap CReviewSchedule::CountReviewBucket(int nBucket, int nStageValue, int nKind) const
{
    WordBriefMap records;
    if (nBucket < 0 || nBucket >= kReviewStageCount)
        return records;
    for (const auto& [key, record] : m_buckets[static_cast<std::size_t>(nBucket)]) {
        const bool bPassed = record.strReviewState == "P";
        bool bTake = false;
        // A word moved up from the stage below has a smaller value than the bucket's and so is
        // due; done needs the pass mark at this value or a higher one.
        if (nKind == kReviewDue)
            bTake = record.nReviewStage < nStageValue || (record.nReviewStage == nStageValue && !bPassed);
        else if (nKind == kReviewDone)
            bTake = record.nReviewStage > nStageValue || (record.nReviewStage == nStageValue && bPassed);
        if (bTake)
            records.emplace(static_cast<int>(records.size()), record);
    }
    return records;
}

bool CReviewSchedule::AnyDue() const
{
    for (int nDue : m_due)
        if (nDue > 0)
            return true;
    return false;
}
