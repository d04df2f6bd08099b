#pragma once

// CAudioRecordDlg: the listening page's "跟读" dialog. It shows one line's English
// text, asks the page to play that line once, then asks the learner to speak,
// records for a time derived from the line's length and shows the recording as a
// waveform that plays back. "再次跟读" runs the cycle again; closing the dialog stops
// the microphone.
//
//   CAudioRecordDlg dlg(pPage, strAudioPath, line);
//   dlg.DoModal();
//
// The page receives WM_PLAY_RANGE (start, end in milliseconds) and plays that range.

#include "common/subtitles/medialyricfile.h"
#include "modules/common/followreaddlg.h"

#include <QPointer>

#include <string>

class CAudioRecordDlg : public CFollowReadDlg {
    Q_OBJECT

public:
    // The progress bar and prompt of the wave view.
    static constexpr FollowReadLayout kFollowLayout{560, 300, 600};

    // pPage: the page that plays the line, and the dialog's owner; strAudioPath: the
    // lesson's recording (GBK), whose length stands in for a line without an end; the
    // lesson's ".mls" file names the recording beside it.
    CAudioRecordDlg(Window* pPage, const std::string& strAudioPath, const LyricLine& line);

    // The recording of a lesson: ".mp3" in place of a lesson file's ".mls".
    static std::string AudioPathOf(const std::string& strPath);
    ~CAudioRecordDlg() override;

    // The end of the line's range in milliseconds: its own end, or for a line whose
    // end is 0 or not after its start, the recording's length (nMediaMs; 0 unknown).
    static int RangeEnd(const LyricLine& line, int nMediaMs);
    // The line's length in seconds, never negative.
    static double LineDuration(const LyricLine& line, int nMediaMs);

    const LyricLine& Line() const { return m_line; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    // The page plays the line; the cycle begins.
    void PlayOriginal();
    int MediaMs();

    QPointer<Window> m_pPage;
    std::string m_strAudioPath;
    LyricLine m_line;
    int m_nMediaMs = -1;  // the recording's length, read when first needed
};
