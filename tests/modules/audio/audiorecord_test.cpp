// The listening follow-reading dialog's line range: a line's own end, or the
// recording's length for a line whose end is missing or not after its start.

#include "modules/audio/record/audiorecorddlg.h"

#include <gtest/gtest.h>

TEST(AudioRecordLine, RangeAndLengthOfALine)
{
    struct Row {
        const char* pszName;
        int nStart, nEnd, nMediaMs;
        int nRangeEnd;
        double dDuration;
    };
    // Duration is in seconds from the line's start to its range end, so 1200 to 3200 gives 2.0. A
    // start past the recording gives 0.0 rather than a negative length.
    const Row rows[] = {
        {"own end", 1200, 3200, 60000, 3200, 2.0},
        {"last line without an end", 55000, 0, 60000, 60000, 5.0},
        {"end before start", 5000, 4000, 60000, 60000, 55.0},
        {"end equal to start", 5000, 5000, 60000, 60000, 55.0},
        {"recording length unknown", 5000, 0, 0, 0, 0.0},
        {"start beyond the recording", 70000, 0, 60000, 60000, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        LyricLine line;
        line.nStart = row.nStart;
        line.nEnd = row.nEnd;
        // A line's range ends at its own end only when that end is after its start; otherwise it
        // ends at the recording's length, which is 0 when unknown.
        EXPECT_EQ(CAudioRecordDlg::RangeEnd(line, row.nMediaMs), row.nRangeEnd);
        EXPECT_DOUBLE_EQ(CAudioRecordDlg::LineDuration(line, row.nMediaMs), row.dDuration);
    }
}

TEST(AudioRecordLine, LessonFileNamesItsRecording)
{
    // The lesson's extension is swapped for .mp3 whatever its case, an .mp3 path comes back
    // unchanged, and an empty path stays empty.
    EXPECT_EQ(CAudioRecordDlg::AudioPathOf("/a/慢速英语/01 Trees.mls"), "/a/慢速英语/01 Trees.mp3");
    EXPECT_EQ(CAudioRecordDlg::AudioPathOf("/a/Lesson.MLS"), "/a/Lesson.mp3");
    EXPECT_EQ(CAudioRecordDlg::AudioPathOf("/a/Lesson.mp3"), "/a/Lesson.mp3");
    EXPECT_EQ(CAudioRecordDlg::AudioPathOf(""), "");
}
