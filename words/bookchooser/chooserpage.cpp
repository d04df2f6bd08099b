/*
 * Implements the base shared by the book chooser's pages: key filtering, the painted page edges,
 * the HTML view and the part-size row of four radio buttons plus a number edit. The radio ids and
 * sizes are parallel arrays, and ShowPartSize, CheckedRadioSize and CheckRadioOfEdit all walk them
 * together. Words shown on a page live in m_words, keyed by number. The HTML link commands
 * "Click_Speech:", "IKnew:" and "ReLearn:" are parsed here and turned into calls to the speech
 * function or the stores held in the context.
 */
#include "words/bookchooser/chooserpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/navigation/numedit.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewwordstore.h"

#include <QPainter>

namespace {

// Entry i of this array and of kRadioSizes name the same button and its size.
constexpr int kRadioIds[] = {IDC_PART_10, IDC_PART_20, IDC_PART_30, IDC_PART_50};
constexpr int kRadioSizes[] = {10, 20, 30, 50};
// The smallest part size that TakeEditPartSize lets through.
constexpr int kMinPartSize = 5;

QColor ColorOf(COLORREF color)
{
    // A COLORREF keeps red, green and blue in its low three bytes, and each macro pulls one of
    // them out.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

CChooserPage::CChooserPage(const DlgTemplate& tmpl, const BookChooserContext& context, QWidget* pParent)
    : Dialog(tmpl, pParent), m_context(context)
{
}

CChooserPage::~CChooserPage() = default;

BOOL CChooserPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_F1) {
            ::SendMessage(GetSkinSettings().hMainWnd, WM_SKIN_BUTTON, 7, 0);
            return TRUE;
        }
        // Returning TRUE marks Enter and Escape as handled, so they never reach the dialog's
        // default handling.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return Dialog::PreTranslateMessage(pMsg);
}

void CChooserPage::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const QRect rc = rect();
    // The background is filled first, then a one-pixel white line is drawn on the top and left
    // edges and a three-pixel grey band on the right and bottom.
    dc.fillRect(rc, ColorOf(GetSkinSettings().crPageBK));
    dc.fillRect(QRect(0, 0, rc.width(), 1), Qt::white);
    dc.fillRect(QRect(0, 0, 1, rc.height()), Qt::white);
    const QColor grey(180, 180, 180);
    dc.fillRect(QRect(rc.width() - 3, 0, 3, rc.height()), grey);
    dc.fillRect(QRect(0, rc.height() - 3, rc.width(), 3), grey);
}

void CChooserPage::CreatePageControls(const char* pszPage, const std::string& strLoadCmd)
{
    // The edit is created only once: a later call finds m_pPartEdit set and keeps it. A template
    // without IDC_PART_SIZE gets no edit, so every later use of the edit checks for null.
    if (GetDlgItem(IDC_PART_SIZE) && !m_pPartEdit) {
        m_pPartEdit = new CNumEdit;
        ReplaceDlgItem(IDC_PART_SIZE, m_pPartEdit);
    }
    m_html.CreateFromControl(this, IDC_PAGE_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl(pszPage), strLoadCmd);
    // The rows change colour under the mouse.
    m_html.m_bAllowMouseMove = TRUE;
}

void CChooserPage::ShowPartSize()
{
    if (m_pPartEdit)
        m_pPartEdit->SetValue(m_nPartSize);
    // For example, a size of 30 checks only the third button, while a size of 25 checks none even
    // though the edit shows 25.
    for (std::size_t i = 0; i < std::size(kRadioIds); ++i)
        CheckDlgButton(kRadioIds[i], kRadioSizes[i] == m_nPartSize ? BST_CHECKED : BST_UNCHECKED);
}

int CChooserPage::CheckedRadioSize() const
{
    for (std::size_t i = 0; i < std::size(kRadioIds); ++i)
        if (IsDlgButtonChecked(kRadioIds[i]))
            return kRadioSizes[i];
    return 0;
}

void CChooserPage::CheckRadioOfEdit()
{
    // With no edit the value is 0, which matches no size, so every radio button ends up unchecked.
    const int nValue = m_pPartEdit ? m_pPartEdit->GetValue() : 0;
    for (std::size_t i = 0; i < std::size(kRadioIds); ++i)
        CheckDlgButton(kRadioIds[i], kRadioSizes[i] == nValue ? BST_CHECKED : BST_UNCHECKED);
}

int CChooserPage::TakeEditPartSize()
{
    // A value below 5, such as 2, becomes 5 and is written back to the edit, so the caller and the
    // edit agree.
    const int nValue = std::max(kMinPartSize, m_pPartEdit ? m_pPartEdit->GetValue() : 0);
    if (m_pPartEdit)
        m_pPartEdit->SetValue(nValue);
    return nValue;
}

void CChooserPage::EnablePartSizeControls(BOOL bEnable)
{
    // Needs all five controls in the template, because the result of GetDlgItem is used without a
    // check.
    for (int nID : kRadioIds)
        GetDlgItem(nID)->EnableWindow(bEnable);
    GetDlgItem(IDC_PART_SIZE)->EnableWindow(bEnable);
}

void CChooserPage::PlaceControl(int nID, int nLeft, int nTop, int nRight, int nBottom)
{
    if (DlgItem item = GetDlgItem(nID))
        item.widget()->setGeometry(QRect(QPoint(nLeft, nTop), QPoint(nRight - 1, nBottom - 1)));
}

void CChooserPage::PlacePageAndPartRow(int nLeft)
{
    // Everything is laid out from the bottom edge B. The HTML view ends 28 pixels above it. The
    // label, the four 45-pixel radio buttons with 2-pixel gaps and the 45-pixel edit sit in the
    // last 24 pixels.
    const int T = 0, R = width(), B = height();
    PlaceControl(IDC_PAGE_HTML, nLeft, T + 3, R - 3, B - 28);
    PlaceControl(IDC_PART_LABEL, nLeft, B - 20, nLeft + 68, B - 4);
    PlaceControl(IDC_PART_10, nLeft + 72, B - 22, nLeft + 117, B - 6);
    PlaceControl(IDC_PART_20, nLeft + 119, B - 22, nLeft + 164, B - 6);
    PlaceControl(IDC_PART_30, nLeft + 166, B - 22, nLeft + 211, B - 6);
    PlaceControl(IDC_PART_50, nLeft + 213, B - 22, nLeft + 258, B - 6);
    PlaceControl(IDC_PART_SIZE, nLeft + 262, B - 24, nLeft + 307, B - 4);
    // The view is moved only once it has been created over the page. It gets the same rectangle as
    // its placeholder, since PlaceControl also subtracts one from the right and bottom edges.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(QRect(QPoint(nLeft, T + 3), QPoint(R - 4, B - 29)));
}

int CChooserPage::LearnAll() const
{
    // The value is read from the settings file on each call, so a change written by the dialog's
    // learn-all check box is seen at once.
    return GetPrivateProfileInt("Word", "LearnAll", 1, m_context.strIniPath);
}

bool CChooserPage::IsKnown(const std::string& strWord) const
{
    // With no known-word store, no word counts as known.
    return m_context.pKnewWordStore && m_context.pKnewWordStore->IsKnown(strWord);
}

KnownWordTest CChooserPage::KnownTest() const
{
    // The lambda captures this, so the test must not outlive the page.
    return [this](const std::string& strWord) { return IsKnown(strWord); };
}

bool CChooserPage::MarkListedWord(int nIndex, int bKnown)
{
    const auto it = m_words.find(nIndex);
    // An unknown number changes nothing and returns false. With no known-word store the number is
    // still accepted and true is returned, though nothing is stored.
    if (it == m_words.end())
        return false;
    if (m_context.pKnewWordStore)
        SetWordKnown(bKnown, it->second, *m_context.pKnewWordStore, m_context.pWordRecordStore);
    return true;
}

bool CChooserPage::HandleSpeech(const std::string& strCmd)
{
    static constexpr std::string_view kPrefix = "Click_Speech:";
    // The prefix is compared ignoring case, so "click_speech:apple" speaks "apple". A command that
    // is exactly the prefix also passes and speaks an empty word. A handled command returns true
    // even when there is no speak function.
    if (strCmd.size() < kPrefix.size() || !str::EqualsNoCase(std::string_view(strCmd).substr(0, kPrefix.size()), kPrefix))
        return false;
    // The row id carries the word percent-encoded.
    const std::string strWord = PercentDecode(std::string_view(strCmd).substr(kPrefix.size()));
    if (m_context.speak)
        m_context.speak(strWord);
    return true;
}

int CChooserPage::ParseMarkCommand(const std::string& strCmd, int& nIndex)
{
    // Unlike HandleSpeech, the command must be longer than the prefix, so a bare "IKnew:" is not a
    // mark command. For example, "IKnew:12" gives 1 with nIndex 12, and "ReLearn:3" gives 0 with
    // 3. nIndex is left untouched when -1 is returned.
    for (const auto& [pszPrefix, bKnown] : {std::pair{"ReLearn:", 0}, std::pair{"IKnew:", 1}}) {
        const std::string_view prefix(pszPrefix);
        if (strCmd.size() > prefix.size() && str::EqualsNoCase(std::string_view(strCmd).substr(0, prefix.size()), prefix)) {
            nIndex = str::ToInt(std::string_view(strCmd).substr(prefix.size()));
            return bKnown;
        }
    }
    return -1;
}

void CChooserPage::ShowWordTable(const std::u16string& table)
{
    m_html.SetElementHtmlW("WordList", table);
}
