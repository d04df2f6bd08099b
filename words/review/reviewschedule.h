#pragma once

// The ten-stage review schedule over the known words: a first review 8 hours after a
// word became known, then after 1, 2, 4, 7, 15, 30, 60, 100 and 180 days. Each known
// word falls into the bucket of the stage it waits at; in its bucket it counts as due
// (its review at that stage is to be taken) or done (it passed that stage and is still
// within its interval). The stage, result and time of each review live in the
// known-word store; the schedule only reads them.

#include "common/lessons/knewwordrecord.h"

#include <array>
#include <ctime>

inline constexpr int kReviewStageCount = 10;
// 0 stands for the 8-hour review, the others for days.
inline constexpr std::array<int, kReviewStageCount> ReviewStageValues = {0, 1, 2, 4, 7, 15, 30, 60, 100, 180};

enum ReviewCountKind { kReviewDue = 0, kReviewDone = 1 };

// The bucket of a known word at `now`, or -1 when it is in none: words outside the
// schedule (stage -1 or any value that is not a stage), words that finished it, and
// words whose time cannot be read.
int FindReviewBucket(const WordBrief& record, const std::tm& now);

class CReviewSchedule {
public:
    // Sorts every known word, in the byte order of its lower-cased word, into its bucket.
    void Classify(const KnewWordRecordMap& words, const std::tm& now);

    // The bucket's records of that kind, numbered from 0 in bucket order.
    WordBriefMap CountReviewBucket(int nBucket, int nStageValue, int nKind) const;
    int GetDueCount(int nStage) const { return m_due.at(static_cast<std::size_t>(nStage)); }
    int GetDoneCount(int nStage) const { return m_done.at(static_cast<std::size_t>(nStage)); }
    bool AnyDue() const;
    // Numbered from 1 in the order the records were sorted in.
    const WordBriefMap& GetBucket(int nStage) const { return m_buckets.at(static_cast<std::size_t>(nStage)); }

private:
    std::array<WordBriefMap, kReviewStageCount> m_buckets;
    std::array<int, kReviewStageCount> m_due{};
    std::array<int, kReviewStageCount> m_done{};
};
