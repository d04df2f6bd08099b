#pragma once

// CModifyLyricTimeDlg: moves the times of the subtitle lines from a line number on
// earlier ("向前调整") or later ("向后调整") by hours, minutes, seconds and
// milliseconds. Given the lines, it refuses a shift that would move a line below 0 or
// onto the line before it, with a message, and stays open; on IDOK the shifted lines
// are ready to be saved.

#include "common/subtitles/medialyricfile.h"
#include "uikit/skin/skindialog.h"

class CNumEdit;

class CModifyLyricTimeDlg : public CSkinDialog {
    Q_OBJECT
public:
    enum { IDD = 176 };

    explicit CModifyLyricTimeDlg(QWidget* pParent = nullptr);

    // Set before DoModal: the line number shown first and the lines to shift.
    void SetLines(const LyricLineMap& lines, int nStartNumber);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nStartNumber = 0;
    int m_nShift = 0;  // milliseconds, negative for earlier
    // The lines after OK: those numbered m_nStartNumber and above moved by m_nShift.
    const LyricLineMap& GetShiftedLines() const { return m_mapShifted; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    int FieldValue(int nID) const;

    LyricLineMap m_mapLines;
    LyricLineMap m_mapShifted;
    CNumEdit* m_pEdits[5] = {};
};
