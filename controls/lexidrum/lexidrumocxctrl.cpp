/*
 * Implements the control window, which holds the list window as a child one pixel inside its frame
 * and forwards each dispatch method to it. The dispatch table binds the ids to these methods. The
 * font setters change the list's logical font in place, for its next painting. PreTranslateMessage
 * hands Enter and the arrow keys to the list.
 */
#include "controls/lexidrum/lexidrumocxctrl.h"

#include "controls/lexidrum/lexidrumctrl.h"
#include "platform/dialog.h"
#include "platform/strutil.h"
#include "resources/lexidrum/lexidrumdialogs.h"

#include <QPainter>

namespace {

// The list window's control id inside the control.
constexpr int kListId = 47;

bool IsListKey(WPARAM vk)
{
    return vk == VK_RETURN || vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN;
}

} // namespace

CLexidrumOcxCtrl::CLexidrumOcxCtrl(QWidget* pParent) : Window(pParent), m_pList(new CLexidrumCtrl(this, this))
{
    // A default size of 200 by 300 applies until the host sets one.
    resize(200, 300);
    m_pList->SetDlgCtrlID(kListId);
    OnMessage(WM_SIZE, &CLexidrumOcxCtrl::OnSize);
}

const DispatchTable<CLexidrumOcxCtrl>& CLexidrumOcxCtrl::GetDispatchTable()
{
    using namespace lexidrum;
    using C = CLexidrumOcxCtrl;
    // Built once, on the first call. A host calls methods by these ids, so each id must stay bound
    // to the same method.
    static const auto table = DispatchTable<C>()
                                  .Method(DISPID_ABOUTBOX, "AboutBox", &C::AboutBox)
                                  .Method(DISPID_INIT, "Init", &C::Init)
                                  .Method(DISPID_SETROWHEIGHT, "SetRowHeight", &C::SetRowHeight)
                                  .Method(DISPID_SETTEXTCOLOR, "SetTextColor", &C::SetTextColor)
                                  .Method(DISPID_GETTEXTCOLOR, "GetTextColor", &C::GetTextColor)
                                  .Method(DISPID_SETBKCOLOR, "SetBkColor", &C::SetBkColor)
                                  .Method(DISPID_GETBKCOLOR, "GetBkColor", &C::GetBkColor)
                                  .Method(DISPID_SETFONTFACE, "SetFontFace", &C::SetFontFace)
                                  .Method(DISPID_GETFONTFACE, "GetFontFace", &C::GetFontFace)
                                  .Method(DISPID_SETFONTSIZE, "SetFontSize", &C::SetFontSize)
                                  .Method(DISPID_GETFONTSIZE, "GetFontSize", &C::GetFontSize)
                                  .Method(DISPID_SETFONTBOLD, "SetFontBold", &C::SetFontBold)
                                  .Method(DISPID_GETFONTBOLD, "GetFontBold", &C::GetFontBold)
                                  .Method(DISPID_SETFONTITALIC, "SetFontItalic", &C::SetFontItalic)
                                  .Method(DISPID_GETFONTITALIC, "GetFontItalic", &C::GetFontItalic)
                                  .Method(DISPID_SETFONTUNDERLINE, "SetFontUnderline", &C::SetFontUnderline)
                                  .Method(DISPID_GETFONTUNDERLINE, "GetFontUnderline", &C::GetFontUnderline)
                                  .Method(DISPID_SEARCH, "Search", &C::Search)
                                  .Method(DISPID_GETSELECTWORDINFO, "GetSelectWordInfo", &C::GetSelectWordInfo)
                                  .Method(DISPID_GETDICTIONARY, "GetDictionary", &C::GetDictionary)
                                  .Method(DISPID_GETDICTIONARYID, "GetDictionaryID", &C::GetDictionaryID);
    return table;
}

void CLexidrumOcxCtrl::AboutBox()
{
    Dialog dlg(LexidrumAboutTemplate(), this);
    dlg.DoModal();
}

void CLexidrumOcxCtrl::Init()
{
    m_pList->Init();
}

void CLexidrumOcxCtrl::SetRowHeight(std::int32_t nHeight)
{
    // The height is cut to 16 bits: 70000 becomes 4464.
    m_pList->SetRowHeight(static_cast<short>(nHeight));
}

void CLexidrumOcxCtrl::SetTextColor(std::uint32_t clr)
{
    m_pList->SetTextColor(clr);
}

std::uint32_t CLexidrumOcxCtrl::GetTextColor() const
{
    return m_pList->GetTextColor();
}

void CLexidrumOcxCtrl::SetBkColor(std::uint32_t clr)
{
    m_pList->SetBkColor(clr);
}

std::uint32_t CLexidrumOcxCtrl::GetBkColor() const
{
    return m_pList->GetBkColor();
}

void CLexidrumOcxCtrl::SetFontFace(const std::string& strFontFace)
{
    // A logical font holds a face name of at most 31 characters.
    std::string strFace = strFontFace.empty() ? std::string("Arial") : strFontFace;
    // An empty face falls back to Arial. The cut stops only at a whole character as CharLength
    // measures it, so a two-byte character is never split: 30 one-byte characters followed by a
    // two-byte one are cut to 30 bytes.
    if (strFace.size() > 31) {
        std::size_t nCut = 0;
        while (nCut < strFace.size() && nCut + str::CharLength(strFace, nCut) <= 31)
            nCut += str::CharLength(strFace, nCut);
        strFace.resize(nCut);
    }
    m_pList->Font().lfFaceName = strFace;
}

std::string CLexidrumOcxCtrl::GetFontFace() const
{
    return m_pList->Font().lfFaceName;
}

void CLexidrumOcxCtrl::SetFontSize(std::int32_t nSize)
{
    // Stored as a short, so sizes outside its range wrap; GetFontSize sign-extends the same value
    // back.
    m_pList->Font().lfHeight = static_cast<short>(nSize);
}

std::int32_t CLexidrumOcxCtrl::GetFontSize() const
{
    return static_cast<short>(m_pList->Font().lfHeight);
}

void CLexidrumOcxCtrl::SetFontBold(std::int32_t bBold)
{
    // Only the low 16 bits decide: 0x10000 gives normal weight and 1 gives bold. GetFontBold is
    // true only for exactly FW_BOLD.
    m_pList->Font().lfWeight = (bBold & 0xFFFF) != 0 ? FW_BOLD : FW_NORMAL;
}

bool CLexidrumOcxCtrl::GetFontBold() const
{
    return m_pList->Font().lfWeight == FW_BOLD;
}

void CLexidrumOcxCtrl::SetFontItalic(std::int32_t bItalic)
{
    // Any nonzero value turns it on.
    m_pList->Font().lfItalic = bItalic != 0 ? 1 : 0;
}

bool CLexidrumOcxCtrl::GetFontItalic() const
{
    return m_pList->Font().lfItalic != 0;
}

void CLexidrumOcxCtrl::SetFontUnderline(std::int32_t bUnderline)
{
    m_pList->Font().lfUnderline = bUnderline != 0 ? 1 : 0;
}

bool CLexidrumOcxCtrl::GetFontUnderline() const
{
    return m_pList->Font().lfUnderline != 0;
}

void CLexidrumOcxCtrl::Search(const std::string& strSearchWord)
{
    m_pList->Search(strSearchWord);
}

std::int64_t CLexidrumOcxCtrl::GetSelectWordInfo()
{
    WordInfo& record = m_pList->SelectedRecord();
    const std::string& strSearch = m_pList->SearchText();
    // Only the common prefix length is compared, without regard to case. Searching "app" against
    // "Apple" matches and keeps the flag; "apz" clears it.
    const std::size_t n = std::min(strSearch.size(), record.strWord.size());
    // The host shows whether the selection really begins with what was typed.
    if (str::CompareNoCase(std::string_view(strSearch).substr(0, n), std::string_view(record.strWord).substr(0, n)) != 0)
        record.byFlag = 0;
    // The address stays the same, while the record's contents change with each new selection.
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&record));
}

// Keys the list needs (Enter and the arrows) go to it before any dialog around the
// control can take them for its own navigation.
BOOL CLexidrumOcxCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Only key presses aimed at the list's own window are taken. Returning TRUE marks the message
    // as handled here.
    if (pMsg->hwnd == m_pList->GetSafeHwnd() && pMsg->message == WM_KEYDOWN && IsListKey(pMsg->wParam)) {
        m_pList->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CLexidrumOcxCtrl::OnSize(WPARAM, LPARAM)
{
    // One pixel of static edge around the list.
    m_pList->setGeometry(rect().adjusted(1, 1, -1, -1));
    return 0;
}

void CLexidrumOcxCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A gray frame is drawn in that one-pixel edge, and the name is drawn only while the list is
    // hidden.
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_pList->isVisible()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("LexidrumOcxCtrl"));
    }
}
