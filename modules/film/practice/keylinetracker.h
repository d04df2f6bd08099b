#pragma once

// The repetition of key lines (重点句) while a film plays: each time playback reaches a
// line the learner marked, the line is played RepeatTimes times in all before the film
// goes on. A line that has just had its repeats is not taken up again until another
// line has been current: otherwise, in the pause between the key line's end and the
// next line's start, the same line would be taken up over and over and playback would
// never get past it.

#include "common/subtitles/medialyricfile.h"
#include "platform/types.h"

#include <functional>

class CKeyLineTracker {
public:
    struct Step {
        BOOL bHandled = FALSE;  // the tick ends here (no end-of-film test)
        BOOL bSeek = FALSE;     // play the line again from dSeekTo (seconds)
        double dSeekTo = 0;
    };

    // One tick: dPos the playback position in seconds, `current` the line the subtitle
    // pane shows, nOpenEndMs where it ends when it has no end of its own (OpenEndOf);
    // `readRepeatTimes` is asked each time a key line is taken up.
    Step Check(double dPos, const LyricLine& current, int nOpenEndMs, const std::function<int()>& readRepeatTimes);
    // Where a line without an end (0, as a subtitle file's last line often has) ends:
    // at the next line's start, or at the end of the film.
    static int OpenEndOf(const LyricLine& line, const LyricLineMap& lines, double dFilmSeconds);
    // The tracked line has had its repeats: it is forgotten, and kept as finished.
    void Clear();
    // The learner paused, stopped or changed a key-line mark: nothing is tracked and
    // the next key line is taken up afresh.
    void Drop();

    BOOL IsTracking() const { return m_bTracking; }
    const LyricLine& GetTracked() const { return m_line; }
    int GetRepeatTimes() const { return m_nRepeatTimes; }
    int GetRepeatsLeft() const { return m_nRepeatsLeft; }

private:
    BOOL m_bTracking = FALSE;
    LyricLine m_line;
    int m_nEndMs = 0;  // where the tracked line ends
    int m_nRepeatTimes = 0;
    int m_nRepeatsLeft = 0;
    BOOL m_bHasFinished = FALSE;
    LyricLine m_finished;
};
