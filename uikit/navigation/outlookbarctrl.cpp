/*
 * Folders and their items live in ordered maps keyed by index, so they are drawn in index order.
 * RecalcLayout turns them into rectangles. When everything fits, every folder is stacked open.
 * Otherwise only the open folder shows its items, starting at m_nScrollOffset, and the later
 * headings are pinned to the bottom. CalcScrollBar then derives the arrow, track and thumb
 * rectangles from those heading rectangles, so it must run after the layout. Mouse, wheel and
 * timer handlers change the selection or the offset, then call RecalcLayout and update. AddFolder
 * and AddItem do neither, so RecalcLayout is needed after building the bar. A scroll offset of -1
 * (the start value) is treated as 0 everywhere.
 */
#include "uikit/navigation/outlookbarctrl.h"

#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/skin/drawtext.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinimage.h"
#include "uikit/skin/skinsettings.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// Timer ids for holding the up and down arrows.
constexpr UINT kTimerUp = 0;
constexpr UINT kTimerDown = 1;
// Arrow cells are 16 by 15 in the scroll image. DrawArrow takes its rows at 0, 15 and 30.
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 15;
constexpr int kIconSize = 16;
constexpr COLORREF kThumbFill = 0xD2BEAA;

QImage LoadCommonImage(const std::string& strName)
{
    // Only names that IsPlainName accepts are joined to the common folder. Any other name gives a
    // null image, which every draw routine treats as no image.
    if (!IsPlainName(strName))
        return {};
    const std::string strPath = GetSkinSettings().strCommonFolder + strName;
    return LoadSkinImage(strPath);
}

}  // namespace

COutlookBarCtrl::COutlookBarCtrl()
{
    // The item font is a copy of the folder font at normal weight. DrawItem then replaces the
    // weight with each item's own.
    m_logFolderFont.lfHeight = 13;
    m_logFolderFont.lfWeight = FW_BOLD;
    m_logFolderFont.lfFaceName = "宋体";
    m_logItemFont = m_logFolderFont;
    m_logItemFont.lfWeight = FW_NORMAL;
    OnMessage(WM_MOUSEMOVE, &COutlookBarCtrl::OnMouseMove);
    OnMessage(WM_LBUTTONDOWN, &COutlookBarCtrl::OnLButtonDown);
    OnMessage(WM_LBUTTONUP, &COutlookBarCtrl::OnLButtonUp);
    OnMessage(WM_MOUSELEAVE, &COutlookBarCtrl::OnMouseLeave);
    OnMessage(WM_MOUSEWHEEL, &COutlookBarCtrl::OnMouseWheel);
    OnMessage(WM_SIZE, &COutlookBarCtrl::OnSize);
}

COutlookBarCtrl::~COutlookBarCtrl() = default;

// The images are loaded here only, so a bar that was never created draws with no skin images.
BOOL COutlookBarCtrl::Create(const QRect& rect, Window* pParent, int nID)
{
    if (!pParent)
        return FALSE;
    setParent(pParent);
    setGeometry(rect);
    SetDlgCtrlID(nID);
    setFocusPolicy(Qt::TabFocus);
    m_titleImage = LoadCommonImage("OutlookbarTitle.png");
    m_headerImage = LoadCommonImage("OutlookbarHeader.png");
    m_scrollImage = LoadCommonImage("ScrollV.png");
    RecalcLayout();
    show();
    return TRUE;
}

// A second call with the same index replaces the folder. A folder without items is never laid out
// or drawn, because layout and painting walk m_items.
void COutlookBarCtrl::AddFolder(int nFolder, const std::string& strCaption, COLORREF crText)
{
    OutlookFolder folder;
    folder.nIndex = nFolder;
    folder.strCaption = ToTraditionalChinese(strCaption);
    folder.crText = crText;
    m_folders[nFolder] = folder;
}

// Adding to a folder also creates its m_items entry. A repeated index replaces the item, including
// any badge set on it.
void COutlookBarCtrl::AddItem(int nFolder, int nItem, const std::string& strCaption, const std::string& strKey,
                              COLORREF crText, int nWeight)
{
    OutlookItem item;
    item.nFolder = nFolder;
    item.nIndex = nItem;
    item.strCaption = ToTraditionalChinese(strCaption);
    item.strKey = strKey;
    item.crText = crText;
    item.nWeight = nWeight;
    m_items[nFolder][nItem] = item;
}

void COutlookBarCtrl::SetBadgeImage(const std::string& strImageName)
{
    auto itFolder = m_items.find(0);
    if (itFolder == m_items.end())
        return;
    auto itItem = itFolder->second.find(1);
    if (itItem != itFolder->second.end())
        itItem->second.strBadge = strImageName;
}

// Counts every folder that has items as fully open. For example, folders of 3 and 5 items give
// 2*22 + 8*24 = 236.
int COutlookBarCtrl::TotalHeight() const
{
    int nTotal = 0;
    for (const auto& [nFolder, items] : m_items)
        nTotal += m_nFolderHeight + m_nItemHeight * static_cast<int>(items.size());
    return nTotal;
}

// Counts places in m_items order. With no selection (-1) it looks for folder 0. If that folder, or
// the selected one, has no items, the first folder is opened.
int COutlookBarCtrl::OpenFolderPosition() const
{
    const int nOpen = std::max(m_nSelFolder, 0);
    int nPos = 0;
    for (const auto& entry : m_items) {
        if (entry.first == nOpen)
            return nPos;
        ++nPos;
    }
    return 0;  // a selection outside the bar opens the first folder
}

// This uses the full height, not InnerHeight. Example: height 200 and 3 folders leave a column of
// 200 - 66 = 134. Six items (144) fill it and 134 is at least 30, so the bar shows. An exact fit
// counts as needing a bar.
bool COutlookBarCtrl::HasScrollBar() const
{
    if (m_nSelFolder < 0 || TotalHeight() <= InnerHeight())
        return false;
    auto it = m_items.find(m_nSelFolder);
    if (it == m_items.end())
        return false;
    // The column runs between the selected heading and the next one; the headings
    // of all folders always stay on screen. Without room for both arrows there is
    // no bar to work.
    const int nColumn = height() - static_cast<int>(m_items.size()) * m_nFolderHeight;
    return static_cast<int>(it->second.size()) * m_nItemHeight >= nColumn && nColumn >= 2 * kArrowHeight;
}

int COutlookBarCtrl::ScrollSteps() const
{
    if (!HasScrollBar())
        return 0;
    const int nColumn = height() - static_cast<int>(m_items.size()) * m_nFolderHeight;
    const int nCount = static_cast<int>(m_items.at(m_nSelFolder).size());
    // The column height is rounded to the nearest whole item. Column 134: (134 + 12) / 24 = 6
    // items shown, so 8 items give 8 - 6 + 1 = 3 steps, offsets 0 to 2.
    const int nShown = (nColumn + m_nItemHeight / 2) / m_nItemHeight;
    return std::max(nCount - nShown + 1, 1);
}

int COutlookBarCtrl::ClampOffset(int nOffset) const
{
    // Without a bar ScrollSteps is 0, so every offset clamps to 0.
    return std::clamp(nOffset, 0, std::max(ScrollSteps() - 1, 0));
}

void COutlookBarCtrl::RecalcLayout()
{
    const int W = width();
    const int H = height();
    const int nLeft = 1;
    const int nRight = W - 1;
    // Every rectangle is cleared first, so an item that is not placed again keeps an empty rect.
    // Hit tests and painting both skip empty rects.
    for (auto& [nFolder, folder] : m_folders)
        folder.rect = {};
    for (auto& [nFolder, items] : m_items) {
        for (auto& [nItem, item] : items)
            item.rect = {};
        // A folder that has items but was never added still gets its heading.
        m_folders.try_emplace(nFolder, OutlookFolder{nFolder, {}, 0x303030, {}});
    }
    // Only the upper bound is enforced here, so -1 survives. That keeps a shrinking folder or a
    // taller window from leaving the offset past the last step.
    if (HasScrollBar() && m_nScrollOffset > ScrollSteps() - 1)
        m_nScrollOffset = ScrollSteps() - 1;

    int y = 0;
    // Everything fits: each heading is followed directly by all of its items.
    if (TotalHeight() <= InnerHeight()) {
        for (auto& [nFolder, items] : m_items) {
            m_folders[nFolder].rect = {nLeft, y, nRight, y + m_nFolderHeight};
            y += m_nFolderHeight;
            for (auto& [nItem, item] : items) {
                item.rect = {nLeft, y, nRight, y + m_nItemHeight};
                y += m_nItemHeight;
            }
        }
    } else {
        const int nCount = static_cast<int>(m_items.size());
        const int nOpen = OpenFolderPosition();
        // Top of the first heading after the open one; the later headings stack down to the bottom
        // edge. Example: H 200, 3 folders, the first one open: nLimit = 200 - 2*22 = 156, so the
        // headings sit at 156 and 178.
        const int nLimit = H - (nCount - nOpen - 1) * m_nFolderHeight;
        int nPos = 0;
        for (auto& [nFolder, items] : m_items) {
            if (nPos == nOpen + 1)
                y = nLimit;
            m_folders[nFolder].rect = {nLeft, y, nRight, y + m_nFolderHeight};
            y += m_nFolderHeight;
            if (nPos == nOpen) {
                const int nFirst = std::max(m_nScrollOffset, 0);
                int nOrdinal = 0;
                for (auto& [nItem, item] : items) {
                    // Items before the offset, and those reached once y has passed nLimit, keep
                    // their empty rect and stay hidden.
                    if (nOrdinal++ < nFirst || y > nLimit)
                        continue;
                    item.rect = {nLeft, y, nRight, y + m_nItemHeight};
                    y += m_nItemHeight;
                }
            }
            ++nPos;
        }
    }
    // Needs the heading rectangles set above.
    CalcScrollBar();
}

void COutlookBarCtrl::CalcScrollBar()
{
    m_rcUp = m_rcDown = m_rcThumb = m_rcScrollBar = {};
    if (!HasScrollBar())
        return;
    const int nRight = width() - 1;
    // HasScrollBar has confirmed the selected folder has items, so the layout opened it and its
    // heading rect is current. upper_bound finds the next folder in map order, whose heading ends
    // the column.
    const int nTop = m_folders[m_nSelFolder].rect.bottom;
    int nBottom = height();
    auto itNext = m_items.upper_bound(m_nSelFolder);
    if (itNext != m_items.end())
        nBottom = m_folders[itNext->first].rect.top;
    const int nColumn = nBottom - nTop;
    // The column is measured again from the real rectangles. If it can't hold both arrows, every
    // scroll rect stays empty.
    if (nColumn < 2 * kArrowHeight)
        return;
    const int nLeft = nRight - kArrowWidth;
    m_rcScrollBar = {nLeft, nTop, nRight, nBottom};
    m_rcUp = {nLeft, nTop, nRight, nTop + kArrowHeight};
    m_rcDown = {nLeft, nBottom - kArrowHeight, nRight, nBottom};
    const std::int64_t L = nColumn - 2 * kArrowHeight;
    const std::int64_t nItemsHeight = static_cast<std::int64_t>(m_items.at(m_nSelFolder).size()) * m_nItemHeight;
    // Here nItemsHeight is at least the column, which is at least 30, so the division is never by
    // zero. The 64-bit values keep L*L in range. Example: column 134 gives L = 104, and 8 items
    // (192) give a thumb of 104*104/192 = 56.
    const int nThumbHeight = static_cast<int>(L * L / nItemsHeight);
    const int nThumbTop = nTop + kArrowHeight +
                          static_cast<int>((L - nThumbHeight) * std::max(m_nScrollOffset, 0) / ScrollSteps());
    m_rcThumb = {nLeft, nThumbTop, nRight, nThumbTop + nThumbHeight};
}

void COutlookBarCtrl::SetSelection(int nFolder, int nItem)
{
    // Neither branch validates the indices, resets the offset or notifies the parent.
    if (nFolder == m_nSelFolder && nItem == m_nSelItem)
        return;
    m_nSelFolder = nFolder;
    m_nSelItem = nItem;
    RecalcLayout();
    update();
}

void COutlookBarCtrl::SelectItemByKey(int nFolder, const std::string& strKey)
{
    auto itFolder = m_items.find(nFolder);
    if (itFolder == m_items.end())
        return;
    // Items are tried in index order, so the first match wins. With no match the selection is left
    // as it was.
    for (const auto& [nItem, item] : itFolder->second) {
        if (str::EqualsNoCase(item.strKey, strKey)) {
            m_nSelFolder = nFolder;
            m_nSelItem = nItem;
            RecalcLayout();
            update();
            return;
        }
    }
}

// ---- Mouse ---------------------------------------------------------------------------

void COutlookBarCtrl::SetOffsetFromY(int y)
{
    // Does nothing without a bar. Example: a track of 134 gives nRange = 134 - 45 = 89, and a
    // point 60 px below the up arrow gives 3*60/89 = 2. Reaching nRange maps to nSteps, which
    // ClampOffset brings back to steps - 1.
    if (m_rcScrollBar.IsEmpty())
        return;
    const int nSteps = ScrollSteps();
    const int p = std::max(y - m_rcScrollBar.top - kArrowHeight, 0);
    const int nRange = m_rcScrollBar.Height() - 3 * kArrowHeight;
    const int nOffset = nRange > 0 ? static_cast<int>(static_cast<std::int64_t>(nSteps) * std::min(p, nRange) / nRange) : 0;
    m_nScrollOffset = ClampOffset(nOffset);
    RecalcLayout();
    update();
}

void COutlookBarCtrl::ScrollUp()
{
    // An offset of 0 or -1 is already at the top.
    if (m_rcScrollBar.IsEmpty() || m_nScrollOffset <= 0)
        return;
    --m_nScrollOffset;
    RecalcLayout();
    update();
}

void COutlookBarCtrl::ScrollDown()
{
    // -1 counts as 0, so the first step down lands on 1.
    if (m_rcScrollBar.IsEmpty() || std::max(m_nScrollOffset, 0) >= ScrollSteps() - 1)
        return;
    m_nScrollOffset = std::max(m_nScrollOffset, 0) + 1;
    RecalcLayout();
    update();
}

void COutlookBarCtrl::StopButtons()
{
    // Both timers are stopped and every press state is cleared, whichever was active.
    KillTimer(kTimerUp);
    KillTimer(kTimerDown);
    m_bUpPressed = m_bDownPressed = m_bThumbDragging = FALSE;
    m_nDragStartY = -1;
}

LRESULT COutlookBarCtrl::OnMouseMove(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    m_bTrackingLeave = TRUE;
    m_ptMouse = pt;
    if (m_bThumbDragging) {
        // The new thumb top is its top at the start of the drag plus the mouse's travel since
        // then. SetOffsetFromY maps that position to an offset.
        SetOffsetFromY(m_nDragThumbTop + pt.y() - m_nDragStartY);
        return 0;
    }
    if (m_rcScrollBar.IsEmpty())
        return 0;
    // Both arrows are repainted on every move so that DrawArrow, which tests m_ptMouse, shows or
    // drops the hover row.
    update(m_rcUp.ToQRect());
    update(m_rcDown.ToQRect());
    if (!m_rcUp.PtInRect(pt) && !m_rcDown.PtInRect(pt)) {
        const BOOL bHot = m_rcThumb.PtInRect(pt) ? TRUE : FALSE;
        // The thumb is repainted only when its hover state changes.
        if (bHot != m_bThumbHot) {
            m_bThumbHot = bHot;
            update(m_rcThumb.ToQRect());
        }
    }
    return 0;
}

LRESULT COutlookBarCtrl::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    m_ptMouse = pt;
    // The arrows are tested before the thumb, and the thumb before the track. A press does not
    // scroll by itself; the 10 ms timer makes the first step and repeats while the button is held.
    if (m_rcUp.PtInRect(pt)) {
        m_bUpPressed = TRUE;
        SetTimer(kTimerUp, 10);
        update(m_rcUp.ToQRect());
    } else if (m_rcDown.PtInRect(pt)) {
        m_bDownPressed = TRUE;
        SetTimer(kTimerDown, 10);
        update(m_rcDown.ToQRect());
    } else if (m_rcThumb.PtInRect(pt)) {
        m_nDragStartY = pt.y();
        m_nDragThumbTop = m_rcThumb.top;
        m_bThumbDragging = TRUE;
        update(m_rcThumb.ToQRect());
    } else if (m_rcScrollBar.PtInRect(pt)) {
        // A press on the track jumps straight to the matching offset rather than paging.
        SetOffsetFromY(pt.y());
    } else {
        ClickSelect(pt);
    }
    return 0;
}

void COutlookBarCtrl::ClickSelect(QPoint pt)
{
    // Headings are tested first. A heading click opens that folder with no item selected and the
    // offset back at 0, and tells the parent nothing.
    for (const auto& entry : m_items) {
        const OutlookFolder& folder = m_folders[entry.first];
        if (folder.rect.PtInRect(pt)) {
            m_nSelFolder = entry.first;
            m_nSelItem = -1;
            m_nScrollOffset = 0;
            RecalcLayout();
            update();
            return;
        }
    }
    for (const auto& [nFolder, items] : m_items) {
        for (const auto& [nItem, item] : items) {
            // Hidden items have empty rects and are skipped.
            if (item.rect.IsEmpty() || !item.rect.PtInRect(pt))
                continue;
            m_nSelFolder = nFolder;
            m_nSelItem = nItem;
            RecalcLayout();
            update();
            // The receiver may rebuild the bar, so the key travels as a copy.
            std::string strKey = item.strKey;
            if (Window* pParent = GetParent())
                pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strKey), 0);
            return;
        }
    }
}

LRESULT COutlookBarCtrl::OnLButtonUp(WPARAM, LPARAM lParam)
{
    m_ptMouse = PointOf(lParam);
    const bool bRepaint = m_bUpPressed || m_bDownPressed || m_bThumbDragging;
    StopButtons();
    // The track is repainted only if a press or drag was showing.
    if (bRepaint)
        update(m_rcScrollBar.ToQRect());
    return 0;
}

LRESULT COutlookBarCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    StopButtons();
    m_bThumbHot = FALSE;
    m_bTrackingLeave = FALSE;
    // The mouse point is reset so no arrow is drawn as hovered.
    m_ptMouse = QPoint(0, 0);
    update(m_rcScrollBar.ToQRect());
    return 0;
}

LRESULT COutlookBarCtrl::OnMouseWheel(WPARAM wParam, LPARAM)
{
    const int nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Each message moves a single step whatever the size of the delta. A negative delta scrolls
    // down.
    if (nDelta < 0)
        ScrollDown();
    else if (nDelta > 0)
        ScrollUp();
    return 0;
}

LRESULT COutlookBarCtrl::OnSize(WPARAM, LPARAM)
{
    RecalcLayout();
    update();
    return 0;
}

void COutlookBarCtrl::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == kTimerUp) {
        // Repeating continues only while the mouse is still on the arrow and the thumb has not
        // reached it. At offset 0 the thumb top equals the up arrow's bottom, so the timer stops.
        // Leaving the arrow kills the timer even if the button is still held.
        if (m_rcUp.PtInRect(m_ptMouse) && m_rcUp.bottom < m_rcThumb.top)
            ScrollUp();
        else
            KillTimer(kTimerUp);
    } else if (nIDEvent == kTimerDown) {
        if (m_rcDown.PtInRect(m_ptMouse) && m_rcThumb.bottom < m_rcDown.top)
            ScrollDown();
        else
            KillTimer(kTimerDown);
    }
}

// ---- Painting ------------------------------------------------------------------------

void COutlookBarCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    // A one-pixel grey frame around a white inside, the area InnerHeight measures.
    dc.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    dc.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    // When not everything fits, the layout is rebuilt before drawing so the rectangles match the
    // current size and selection.
    if (TotalHeight() > InnerHeight())
        RecalcLayout();
    for (const auto& [nFolder, items] : m_items) {
        DrawFolder(dc, m_folders[nFolder]);
        for (const auto& [nItem, item] : items) {
            if (!item.rect.IsEmpty())
                DrawItem(dc, item);
        }
    }
    DrawScrollBar(dc);
}

void COutlookBarCtrl::DrawFolder(QPainter& dc, const OutlookFolder& folder)
{
    const CRect& rc = folder.rect;
    if (rc.IsEmpty())
        return;
    // The title image's top half is stretched over the heading, and the left half of the header
    // image is drawn as the 16 px icon. Text starts 28 px in.
    dc.fillRect(rc.ToQRect(), ColorRefToQColor(GetSkinSettings().crTitleBK));
    if (!m_titleImage.isNull())
        dc.drawImage(rc.ToQRect(), m_titleImage, QRect(0, 0, m_titleImage.width(), m_titleImage.height() / 2));
    if (!m_headerImage.isNull())
        dc.drawImage(QRect(rc.left + 6, rc.top + 3, kIconSize, kIconSize), m_headerImage,
                     QRect(0, 0, m_headerImage.width() / 2, m_headerImage.height()));
    dc.save();
    dc.setFont(MakeFont(m_logFolderFont));
    dc.setPen(ColorRefToQColor(folder.crText));
    DrawSkinText(dc, folder.strCaption, {rc.left + 28, rc.top, rc.right, rc.bottom},
                 DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    dc.restore();
}

void COutlookBarCtrl::DrawItem(QPainter& dc, const OutlookItem& item)
{
    // The item is inset 3 px at top and bottom. A selected item is filled with the button colour
    // and drawn with white text.
    const CRect rc{item.rect.left, item.rect.top + 3, item.rect.right, item.rect.bottom - 3};
    const bool bSelected = item.nFolder == m_nSelFolder && item.nIndex == m_nSelItem;
    dc.fillRect(rc.ToQRect(), bSelected ? ColorRefToQColor(GetSkinSettings().crButtonBK) : QColor(Qt::white));
    if (!m_headerImage.isNull()) {
        const int nHalf = m_headerImage.width() / 2;
        dc.drawImage(QRect(rc.left + 12, rc.top + 3, kIconSize, kIconSize), m_headerImage,
                     QRect(nHalf, 0, m_headerImage.width() - nHalf, m_headerImage.height()));
    }
    LogFont lf = m_logItemFont;
    lf.lfWeight = item.nWeight;
    dc.save();
    dc.setFont(MakeFont(lf));
    dc.setPen(bSelected ? QColor(Qt::white) : ColorRefToQColor(item.crText));
    const CRect rcText{rc.left + 28, rc.top, rc.right, rc.bottom};
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
    DrawSkinText(dc, item.strCaption, rcText, nFormat);
    if (!item.strBadge.empty()) {
        // The badge is read from disk on every paint. It is placed 2 px after the caption's width
        // as measured after eliding to the text rectangle.
        const QImage badge = LoadCommonImage(item.strBadge);
        if (!badge.isNull()) {
            const QString shown = ElideSkinText(dc, GbkToQString(item.strCaption), rcText.Width(), nFormat);
            const int nEnd = rcText.left + QFontMetrics(dc.font()).horizontalAdvance(shown);
            dc.drawImage(QPoint(nEnd + 2, rc.top + 2), badge);
        }
    }
    dc.restore();
}

void COutlookBarCtrl::DrawArrow(QPainter& dc, const CRect& rc, int nSourceX, bool bPressed)
{
    // The source row is 30 when pressed, 15 when the mouse is over the arrow and 0 otherwise. The
    // source column is 0 for up and 16 for down.
    const int nRow = bPressed ? 30 : rc.PtInRect(m_ptMouse) ? 15 : 0;
    dc.drawImage(rc.ToQRect(), m_scrollImage, QRect(nSourceX, nRow, kArrowWidth, kArrowHeight));
}

void COutlookBarCtrl::DrawThumb(QPainter& dc)
{
    const CRect& rc = m_rcThumb;
    if (rc.IsEmpty())
        return;
    dc.fillRect(rc.ToQRect(), ColorRefToQColor(kThumbFill));
    const int nBodyRow = m_bThumbDragging ? 31 : m_bThumbHot ? 16 : 1;
    const int nGripRow = m_bThumbDragging ? 35 : m_bThumbHot ? 20 : 5;
    // The body is tiled in 14 px slices from column 33, with the last slice cut to fit. The row
    // depends on the state: normal, hot or dragging.
    for (int y = rc.top + 1; y < rc.bottom - 1; y += 14) {
        const int h = std::min(14, rc.bottom - 1 - y);
        dc.drawImage(QRect(rc.left + 1, y, 14, h), m_scrollImage, QRect(33, nBodyRow, 14, h));
    }
    // The 11 by 5 grip is stretched to the thumb's width less 6 and centred vertically.
    dc.drawImage(QRect(rc.left + 3, rc.top + (rc.Height() - 5) / 2, rc.Width() - 6, 5), m_scrollImage,
                 QRect(51, nGripRow, 11, 5));
}

void COutlookBarCtrl::DrawScrollBar(QPainter& dc)
{
    if (m_rcScrollBar.IsEmpty() || m_scrollImage.isNull())
        return;
    // The track cell at column 64 is stretched over the whole bar first, then the arrows and the
    // thumb are drawn over it.
    dc.drawImage(m_rcScrollBar.ToQRect(), m_scrollImage, QRect(64, 0, 16, 15));
    DrawArrow(dc, m_rcUp, 0, m_bUpPressed);
    DrawArrow(dc, m_rcDown, 16, m_bDownPressed);
    DrawThumb(dc);
}
