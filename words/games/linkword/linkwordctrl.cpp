/*
 * Draws the link-word board as a 6 x 6 grid of raised tiles over an optional picture and turns
 * mouse clicks into board moves. Cell size comes from the widget size in UpdateCellSize, and both
 * CellAt and CellRect depend on it. After a deal, and after each right or wrong link, the parent
 * gets WM_LINKWORD_SCORE so it can show the board's counts. Every change repaints through
 * update().
 */
#include "words/games/linkword/linkwordctrl.h"

#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"
#include "words/games/common/readablecolor.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"

#include <QPainter>

#include <algorithm>

namespace {

// A raised frame: light at top and left, dark at bottom and right.
void Draw3dRect(QPainter& dc, const QRect& rc, const QColor& light, const QColor& dark)
{
    // QRect's bottom() and right() are the last pixels inside the rectangle, so the dark edges lie
    // on the frame and cover the light ones at two corners.
    dc.fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), light);
    dc.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), light);
    dc.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), dark);
    dc.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), dark);
}

}  // namespace

CLinkWordCtrl::CLinkWordCtrl(QWidget* pParent) : Window(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetDlgCtrlID(45);
    setFont(MakeFont("宋体", -15, FW_NORMAL));
    OnMessage(WM_LBUTTONDOWN, &CLinkWordCtrl::OnLButtonDown);
    OnMessage(WM_RBUTTONDOWN, &CLinkWordCtrl::OnRButtonDown);
    OnMessage(WM_GETDLGCODE, [](WPARAM, LPARAM) -> LRESULT { return 0x81; });
}

void CLinkWordCtrl::LoadPicture(const std::string& strAppFolder)
{
    QImage image;
    // A failed load resets the picture, so paintEvent then draws only the page colour.
    if (image.load(QString::fromStdString(ToDiskPath(strAppFolder + "Skin/Tooltip/LinkWord.gif").string())))
        m_picture = image;
    else
        m_picture.reset();
}

void CLinkWordCtrl::NotifyScore()
{
    if (Window* pParent = GetParent())
        pParent->SendMessage(WM_LINKWORD_SCORE, 0, 0);
}

void CLinkWordCtrl::SetWords(WordInfoMap words)
{
    if (words.empty()) {
        // A step without words leaves the grid as it was.
        return;
    }
    // Deal sets both counts to 0, so the parent is told at once.
    m_board.Deal(words, WordRandomEngine());
    NotifyScore();
    update();
}

void CLinkWordCtrl::UpdateCellSize()
{
    // max(1, ...) keeps CellAt from dividing by zero on a tiny widget. At 303 pixels each column
    // is 50 wide, and x from 300 to 302 gives column 6, which CellAt rejects.
    m_nCellWidth = std::max(1, width() / kLinkWordColumns);
    m_nCellHeight = std::max(1, height() / kLinkWordColumns);
    update();
}

int CLinkWordCtrl::CellAt(QPoint pt) const
{
    // Integer division rounds toward zero, so without this check x = -10 would give column 0
    // instead of no cell.
    if (pt.x() < 0 || pt.y() < 0)
        return -1;
    const int nColumn = pt.x() / m_nCellWidth;
    const int nRow = pt.y() / m_nCellHeight;
    if (nColumn >= kLinkWordColumns || nRow >= kLinkWordColumns)
        return -1;
    return nRow * kLinkWordColumns + nColumn;
}

QRect CLinkWordCtrl::CellRect(int nCell) const
{
    const int c = nCell % kLinkWordColumns;
    const int r = nCell / kLinkWordColumns;
    // The +1 leaves each cell's first pixel row and column as a gap. At 50 x 40, cell 7 (row 1,
    // column 1) spans (51, 41) to (100, 80).
    return QRect(QPoint(c * m_nCellWidth + 1, r * m_nCellHeight + 1),
                 QPoint((c + 1) * m_nCellWidth, (r + 1) * m_nCellHeight));
}

LRESULT CLinkWordCtrl::OnLButtonDown(WPARAM, LPARAM lParam)
{
    setFocus(Qt::MouseFocusReason);
    const int nCell = CellAt(PointOf(lParam));
    // A word card is heard whatever the sound box says.
    if (const std::string strWord = m_board.WordAt(nCell); !strWord.empty())
        m_speaker.Speak(strWord);
    // The click comes after the speech because a right link erases the clicked card, and reading
    // its word afterwards would find an empty cell.
    const CLinkWordBoard::Click click = m_board.ClickCell(nCell);
    // Only links change the counts, so only they play a sound and report the score.
    if (click == CLinkWordBoard::Click::Right || click == CLinkWordBoard::Click::Wrong) {
        if (m_bSound)
            PlayWordSound(click == CLinkWordBoard::Click::Right ? kRightSound : kWrongSound);
        NotifyScore();
    }
    update();
    return 0;
}

LRESULT CLinkWordCtrl::OnRButtonDown(WPARAM, LPARAM)
{
    m_board.ClearSelection();
    update();
    return 0;
}

// Red and blue on the skins' tiles can be hard to read: each keeps its hue, darkened or
// lightened as far as the tile needs.
COLORREF CLinkWordCtrl::CardTextColor(bool bWord, bool bSelected) const
{
    const SkinSettings& skin = GetSkinSettings();
    return ReadableTextColor(bWord ? m_crWord : m_crMeaning, bSelected ? skin.crTitleBK : skin.crButtonBK);
}

void CLinkWordCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const SkinSettings& skin = GetSkinSettings();
    const QRect rcClient = rect();
    // The grey outer pixel is the control's border, and the picture is stretched over everything
    // inside it.
    dc.fillRect(rcClient, QColor(156, 156, 156));
    const QRect rcInner = rcClient.adjusted(1, 1, -1, -1);
    dc.fillRect(rcInner, ColorRefToQColor(skin.crPageBK));
    if (m_picture)
        dc.drawImage(rcInner, *m_picture);
    dc.setFont(font());
    const QColor white(255, 255, 255);
    // Only cells still holding cards are drawn, so linked pairs let the picture show through.
    for (const auto& [nCell, strCard] : m_board.Cells()) {
        QRect rc = CellRect(nCell);
        Draw3dRect(dc, rc, white, QColor(127, 127, 127));
        // Each adjust shrinks the rectangle one pixel per side, so the two frames nest and the
        // fill sits inside them. The final 2-pixel shrink pads the text.
        rc.adjust(1, 1, -1, -1);
        Draw3dRect(dc, rc, white, QColor(192, 192, 192));
        rc.adjust(1, 1, -1, -1);
        const bool bSelected = nCell == m_board.SelectedCell();
        dc.fillRect(rc, ColorRefToQColor(bSelected ? skin.crTitleBK : skin.crButtonBK));
        rc.adjust(2, 2, -2, -2);
        const bool bWord = GetSubString("|", strCard, 0) == "0";
        dc.setPen(ColorRefToQColor(CardTextColor(bWord, bSelected)));
        // substr(2) drops the "0|" or "1|" prefix, and the GBK card text is converted for Qt.
        dc.drawText(rc, Qt::AlignCenter | Qt::TextWordWrap, GbkToQString(std::string_view(strCard).substr(2)));
    }
}
