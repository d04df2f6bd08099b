#pragma once

// CModifyLyricDlg: corrects the English and Chinese text of the current subtitle line
// and of the lines before and after it ("上一句", "下一句"). The caller gives a copy of
// the lines and the current line, runs the dialog modally and on IDOK takes the edited
// lines (the subtitle pane then saves and reloads them).

#include "common/subtitles/medialyricfile.h"
#include "platform/fonts.h"
#include "uikit/skin/skindialog.h"

class CModifyLyricDlg : public CSkinDialog {
    Q_OBJECT
public:
    enum { IDD = 170 };
    enum : int { ID_PREVIOUS = 205, ID_NEXT = 206 };

    explicit CModifyLyricDlg(QWidget* pParent = nullptr);

    // Set before DoModal.
    void SetLines(const LyricLineMap& lines, const LyricLine& currentLine);

    const LyricLineMap& GetLines() const { return m_mapLines; }
    const LyricLine& GetCurrentLine() const { return m_currentLine; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void ShowCurrentLine();

    LyricLineMap m_mapLines;
    LyricLine m_currentLine;
    LogFont m_font;
};
