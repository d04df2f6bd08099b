#pragma once

// The editor the grid opens over one cell. It owns itself: it goes away once it has
// lost the input focus and told its grid the text it ends with.

#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/types.h"
#include "uikit/skin/skinrect.h"

#include <QLineEdit>

#include <string>

// WM_NOTIFY (LVN_ENDLABELEDIT) that the editor sends its grid when it ends.
struct GridEndEditInfo {
    NMHDR hdr;
    int nRow = -1;
    int nColumn = -1;
    std::string strText;  // GBK
};

// Edit styles of the text alignment.
inline constexpr UINT ES_LEFT = 0x0000;
inline constexpr UINT ES_CENTER = 0x0001;
inline constexpr UINT ES_RIGHT = 0x0002;

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr COLORREF kNormalBk = 0xFFFFFF;
    static constexpr COLORREF kTypingBk = 0x0000FF;

    // nFirstChar: 1 (mouse) or 13 put the caret at the end; 8 deletes the last
    // character; 9 and 33..40 select everything; any other character (a GBK double-byte
    // character as lead << 8 | trail) replaces the text. pGrid is the parent.
    CInPlaceEdit(QWidget* pGrid, const CRect& rect, UINT nStyle, int nID, int nRow, int nColumn,
                 const std::string& strInitText, UINT nFirstChar, const LogFont& lf);

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }
    COLORREF GetBkColour() const { return m_crBk; }
    std::string GetText() const;

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    void SetBkColour(COLORREF cr);
    void TypeCharacter(UINT nChar);
    void GrowToText();
    void EndEdit();

    int m_nRow;
    int m_nColumn;
    std::string m_strInitText;
    COLORREF m_crBk = kNormalBk;
    bool m_bEnded = false;
};
