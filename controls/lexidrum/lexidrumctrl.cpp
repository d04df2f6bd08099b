/*
 * Runs the word-list window. Init loads each dictionary named in the list file into a map keyed by
 * name. Search picks a Chinese-keyed or English-keyed dictionary from the first byte of the text,
 * looks the text up, and shows rows from the found record on. Scrolling works in pixels, one row
 * height per record: bar actions, arrow keys and the wheel all become WM_VSCROLL, whose handler
 * turns a position into a first row and reads that row's entries. Selection changes go to the
 * host's window as WM_WORDLIST_NOTIFY.
 */
#include "controls/lexidrum/lexidrumctrl.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "controls/lexidrum/dictionarylist.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const char* const kCaption = "提示信息";
const char* const kNoDictionaries = "您没有安装字典!";
const char* const kNoWords = "字典中没有单词!";

const QColor kSelectionFill(200, 220, 240);
const QColor kSelectionFrame(130, 175, 210);

QColor ToQColor(COLORREF clr)
{
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

bool ReadTextFile(const std::string& strPath, std::string& text)
{
    // Binary mode keeps CR bytes, which ParseDictionaryList then strips.
    std::ifstream in(ToDiskPath(strPath), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

CLexidrumCtrl::CLexidrumCtrl(Window* pNotifyWindow, QWidget* pParent)
    : Window(pParent), m_pNotifyWindow(pNotifyWindow), m_pScrollBar(new QScrollBar(Qt::Vertical, this))
{
    // The default font matches the one SwitchDictionary sets for English-keyed dictionaries. The
    // bar takes no focus so arrow keys keep reaching the list, and its empty range stays until a
    // dictionary is shown.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font.lfFaceName = "Arial";
    m_font.lfHeight = -13;
    m_font.lfWeight = FW_NORMAL;
    m_pScrollBar->setFocusPolicy(Qt::NoFocus);
    m_pScrollBar->setRange(0, 0);
    QObject::connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int nAction) { OnScrollAction(nAction); });

    OnMessage(WM_VSCROLL, &CLexidrumCtrl::OnVScroll);
    OnMessage(WM_KEYDOWN, &CLexidrumCtrl::OnKeyDown);
    OnMessage(WM_MOUSEWHEEL, &CLexidrumCtrl::OnMouseWheel);
    OnMessage(WM_LBUTTONDOWN, &CLexidrumCtrl::OnLButtonDown);
    OnMessage(WM_SIZE, &CLexidrumCtrl::OnSize);
}

void CLexidrumCtrl::Init()
{
    m_strAppFolder = GetAppFolder();
    const std::string strDicts = m_strAppFolder + "Dicts";
    std::string text;
    // Without a readable list the map stays empty, and every Search then reports that no
    // dictionary is installed.
    if (!ReadTextFile(strDicts + "/Index.txt", text))
        return;
    for (const DictionaryListEntry& entry : ParseDictionaryList(text)) {
        const std::string strPath = DictionaryFilePath(strDicts, entry.strId);
        CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
        // A dictionary that does not load is left out, so that it cannot hide a
        // working dictionary of the same kind behind it.
        if (strPath.empty() || !index.Load(strPath))
            continue;
        // The map orders names by bytes. A later line with the same name replaces the earlier one.
        m_dictionaries.insert_or_assign(entry.strName, index);
    }
}

int CLexidrumCtrl::RecordCount() const
{
    // Clamped to the largest int so the cast never turns a huge count negative.
    return static_cast<int>(std::min<DWORD>(m_curIndex.Header().RecordCount, 0x7FFFFFFF));
}

int CLexidrumCtrl::VisibleRows() const
{
    const int h = height();
    if (h <= 0)
        return 2;
    // Rows are one row height plus one pixel apart, rounded up, with two spare rows added. Height
    // 300 with row height 18 gives 318 / 19 = 16, so 18 rows.
    const int pitch = std::max(1, m_nRowHeight + 1);
    return (h + pitch - 1) / pitch + 2;
}

int CLexidrumCtrl::ListWidth() const
{
    return std::max(0, width() - m_pScrollBar->width());
}

int CLexidrumCtrl::ScrollPos() const
{
    return m_pScrollBar->value();
}

void CLexidrumCtrl::SwitchDictionary(const std::string& strTypeCode)
{
    m_strTypeCode = strTypeCode;
    // The first name in byte order whose first two characters match wins, whatever its place in
    // the list file.
    auto it = std::find_if(m_dictionaries.begin(), m_dictionaries.end(),
                           [&](const auto& dict) { return dict.first.compare(0, 2, strTypeCode) == 0; });
    // Without a dictionary of that kind the list shows nothing until a text of the
    // other kind is searched.
    m_curIndex = it != m_dictionaries.end() ? it->second : CDictionaryIndex(CDictionaryIndex::Variant::WordListControl);
    if (it == m_dictionaries.end()) {
        m_shownRows.clear();
        m_nFirstRow = 0;
    }
    m_curIndex.SetEntryCount(VisibleRows());
    m_curIndex.SetRowHeight(m_nRowHeight);
    // Two spare rows of scroll height, as in VisibleRows: 1000 records at 18 pixels give 18036.
    m_nTotalHeight = (RecordCount() + 2) * m_nRowHeight;
    // Every switch resets the face and size, overriding any set through the control's SetFontFace
    // and SetFontSize.
    if (strTypeCode == "00") {
        m_font.lfFaceName = "Arial";
        m_font.lfHeight = -13;
    } else {
        m_font.lfFaceName = "宋体";
        m_font.lfHeight = -14;
    }
    UpdateScrollBar();
    update();
}

void CLexidrumCtrl::Search(const std::string& strText)
{
    if (m_dictionaries.empty()) {
        MessageBox(this, ToTraditionalChinese(kNoDictionaries), ToTraditionalChinese(kCaption), MB_ICONINFORMATION);
        return;
    }
    std::string strSearch = strText;
    str::TrimLeft(strSearch);
    m_strSearchText = str::ToLower(strSearch);
    if (!m_strSearchText.empty()) {
        // A first byte of 0x80 or more starts a GBK character, so a "01" dictionary is needed. An
        // empty text keeps the current kind. Before any search the kind is empty, so the first
        // non-empty search always switches.
        const std::string strCode = static_cast<unsigned char>(m_strSearchText[0]) >= 0x80 ? "01" : "00";
        if (strCode != m_strTypeCode)
            SwitchDictionary(strCode);
    }
    if (RecordCount() == 0) {
        // Only a loaded dictionary without records is reported. A kind with no dictionary, or an
        // empty text, returns silently.
        const bool bShown = !m_curIndex.FilePath().empty();
        if (!m_strSearchText.empty() && bShown)
            MessageBox(this, ToTraditionalChinese(kNoWords), ToTraditionalChinese(kCaption), MB_ICONERROR);
        return;
    }

    m_curIndex.Lookup(m_strSearchText);
    const WordInfo& answer = m_curIndex.CurrentEntry();
    // Finding the word that is already selected repaints nothing and notifies nothing.
    if (answer.strWord == m_selected.strWord)
        return;
    m_selected = answer;
    m_nFirstRow = answer.nRecordNumber;
    m_shownRows = m_curIndex.EntryMap();
    SetScrollPos(m_nFirstRow * m_nRowHeight);
    update();
    NotifyParent(0);
}

void CLexidrumCtrl::NotifyParent(LPARAM lParam)
{
    Window* pParent = m_pNotifyWindow ? m_pNotifyWindow->GetParent() : nullptr;
    if (pParent)
        pParent->SendMessage(WM_WORDLIST_NOTIFY, m_strTypeCode == "00" ? 0 : 1, lParam);
}

void CLexidrumCtrl::UpdateScrollBar()
{
    const int nPage = std::max(0, height());
    m_pScrollBar->setPageStep(std::max(1, nPage));
    m_pScrollBar->setSingleStep(std::max(1, m_nRowHeight));
    // The range stops one page short of the total height, so the last page still fills the list.
    m_pScrollBar->setRange(0, std::max(0, m_nTotalHeight - nPage));
}

void CLexidrumCtrl::SetScrollPos(int nPos)
{
    // Signals are blocked so a move made by the list does not come back through OnScrollAction.
    const QSignalBlocker block(m_pScrollBar);
    m_pScrollBar->setSliderPosition(nPos);
    m_pScrollBar->setValue(nPos);
}

// The bar's own actions arrive as the scroll codes a list window handles. The
// thumb's position is read from the bar, not from the message: the scroll range of
// a large dictionary does not fit the 16 bits a scroll message carries.
void CLexidrumCtrl::OnScrollAction(int nAction)
{
    UINT nCode;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: nCode = SB_THUMBTRACK; break;
    default: return;
    }
    // value still holds the list's position, while sliderPosition already shows where the action
    // would take the thumb.
    const int nScrollPos = m_pScrollBar->value();
    const int nTrack = m_pScrollBar->sliderPosition();
    // The bar has already moved its slider for the action; the list decides.
    {
        const QSignalBlocker block(m_pScrollBar);
        m_pScrollBar->setSliderPosition(nScrollPos);
    }
    // The low 16 bits of the track position go into wParam, as in a plain scroll message; the full
    // position goes into lParam.
    SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, static_cast<unsigned>(nTrack) & 0xFFFF), nTrack);
}

// lParam carries the full thumb position for the track codes (see OnScrollAction).
LRESULT CLexidrumCtrl::OnVScroll(WPARAM wParam, LPARAM lParam)
{
    SetFocus();
    const int p = ScrollPos();
    const int nVisible = VisibleRows();
    const int nRecords = RecordCount();
    int nFirst = m_nFirstRow;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        if (p > 0 && nFirst > 0)
            --nFirst;
        break;
    case SB_LINEDOWN:
        if (p < m_nTotalHeight && nFirst < nRecords)
            ++nFirst;
        break;
    case SB_PAGEUP:
        // A page moves by the visible rows less the two spare ones.
        if (p > 0 && nFirst > 0)
            nFirst -= nVisible - 2;
        break;
    case SB_PAGEDOWN:
        if (p < m_nTotalHeight && nFirst < nRecords)
            nFirst += nVisible - 2;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // At track 0, lParam is 0 and HIWORD also gives 0. Track 900 with 18-pixel rows gives row
        // 50.
        const int nTrack = lParam > 0 ? static_cast<int>(lParam) : HIWORD(wParam);
        nFirst = m_nRowHeight > 0 ? nTrack / m_nRowHeight : 0;
        break;
    }
    case SB_TOP:
        nFirst = 0;
        break;
    case SB_BOTTOM:
        // This gives records + 2 rows; the clamp below brings it back to the last full page.
        nFirst = m_nRowHeight > 0 ? m_nTotalHeight / m_nRowHeight : 0;
        break;
    default:
        return 0;
    }
    // The upper clamp comes first, so a dictionary shorter than a page ends at 0. 1000 records
    // with 18 visible rows allow first rows 0 to 984.
    nFirst = std::min(nFirst, nRecords - nVisible + 2);
    nFirst = std::max(nFirst, 0);
    m_nFirstRow = nFirst;
    if (nRecords > 0) {
        m_curIndex.SeekToRow(m_nFirstRow);
        m_shownRows = m_curIndex.EntryMap();
    }
    update();
    SetScrollPos(m_nFirstRow * m_nRowHeight);
    return 0;
}

LRESULT CLexidrumCtrl::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_UP)
        return SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    if (wParam == VK_DOWN)
        return SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    return Window::WindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CLexidrumCtrl::OnMouseWheel(WPARAM wParam, LPARAM)
{
    const int nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    const UINT nCode = nDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
    // One line per 120 units of delta, in the delta's direction: -240 scrolls two lines down, and
    // a delta under 120 scrolls nothing.
    for (int i = 0; i < std::abs(nDelta) / 120; ++i)
        SendMessage(WM_VSCROLL, nCode, 0);
    return 0;
}

LRESULT CLexidrumCtrl::OnLButtonDown(WPARAM, LPARAM lParam)
{
    SetFocus();
    const QPoint pt = PointOf(lParam);
    // A negative y is clamped to the top row before the index picks the entry under the point.
    m_curIndex.SelectEntryAt(pt.x(), std::max(0, pt.y()));
    const WordInfo& record = m_curIndex.CurrentEntry();
    if (record.strWord == m_selected.strWord)
        return 0;
    m_selected = record;
    m_nFirstRow = record.nRecordNumber;
    update();
    NotifyParent(1);
    return 0;
}

LRESULT CLexidrumCtrl::OnSize(WPARAM, LPARAM)
{
    // The bar sits along the right edge at its preferred width, and ListWidth leaves that strip
    // out of painting.
    const int nBarWidth = m_pScrollBar->sizeHint().width();
    m_pScrollBar->setGeometry(width() - nBarWidth, 0, nBarWidth, height());
    if (RecordCount() > 0) {
        // Rows read while the list was smaller (made hidden, before its first layout)
        // leave the rest of a taller list empty: read as many as it now shows.
        const int nVisible = VisibleRows();
        const bool bTaller = nVisible > m_curIndex.EntryCount();
        m_curIndex.SetEntryCount(nVisible);
        if (bTaller && !m_shownRows.empty())
            m_curIndex.SeekToRow(m_nFirstRow, true);
        m_shownRows = m_curIndex.EntryMap();
        update();
    }
    // The page step and range depend on the new height, so the bar is updated even when there are
    // no records.
    UpdateScrollBar();
    return Window::WindowProc(WM_SIZE, 0, 0);
}

void CLexidrumCtrl::paintEvent(QPaintEvent*)
{
    // Qt paints through a back buffer already, so the list never flickers.
    QPainter painter(this);
    const QRect area(0, 0, ListWidth(), height());
    painter.fillRect(area, ToQColor(m_clrBack));
    painter.setFont(MakeFont(m_font));
    const QFontMetrics metrics(painter.font());
    int i = 0;
    // Rows are stacked from the top in map order. Every row whose word equals the selected word is
    // framed, with a box four pixels wider than the text.
    for (const auto& [nNumber, row] : m_shownRows) {
        const QRect rowRect(0, i * m_nRowHeight, area.width(), m_nRowHeight);
        if (rowRect.top() >= area.bottom())
            break;
        const QString text = GbkToQString(row.strWord);
        if (!m_selected.strWord.empty() && row.strWord == m_selected.strWord) {
            const int nTextWidth = metrics.horizontalAdvance(text);
            const QRect highlight(1, rowRect.top(), nTextWidth + 4, m_nRowHeight - 1);
            painter.setPen(kSelectionFrame);
            painter.setBrush(kSelectionFill);
            painter.drawRect(highlight);
        }
        painter.setPen(ToQColor(m_clrText));
        painter.drawText(rowRect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        ++i;
    }
}
