/*
 * Builds the HTML sentence table and runs the follow-reading dialog. When the page reports
 * "Init1", the text set beforehand is split into numbered sentences. Clicks on a row or its button
 * then arrive as commands that carry the sentence number, and speech events rewrite that
 * sentence's cell. m_nCurSentence links the two paths: each click sets it, and every later event
 * highlights or restores the sentence it names.
 */
#include "modules/read/record/readrecorddlg.h"

#include "modules/common/pagehtml.h"
#include "platform/strutil.h"
#include "resources/read/readrecorddialog.h"
#include "uikit/html/htmltext.h"
#include "common/wrappers/voxtrelctrl.h"
#include "uikit/skin/skinsettings.h"

namespace {

// Row backgrounds are written as declarations ("background:#fff"): the quoted form
// "background='#fff'" is no valid style and the engine would leave the rows bare.
const char* const kHeadingRow =
    "<tr style=\"background:%s\">\t\t\t\t  <td class=\"td_Title\" style=\"width:8px;\"></td>\t\t\t\t  "
    "<td class=\"td_Title\">英文</td>\t\t\t\t  <td class=\"td_Title\" style=\"width:32px;\">跟读</td>\t\t\t\t  </tr>";

// The button's click stays with the button: the row under it would read the sentence
// a second time, a moment after the follow-reading began.
const char* const kListenReadButton =
    "<button id=\"ListenRead:%d\" style=\"width:32px;\" class=\"btn_mouseout\"                "
    "onmouseover=\"this.className='btn_mouseover'\"                "
    "onmouseout=\"this.className='btn_mouseout'\"                "
    "onmousedown=\"this.className='btn_mousedown'\"                "
    "onmouseup=\"this.className='btn_mouseup'\"                "
    "onClick=\"external.OnHtmlClick(id);event.cancelBubble=true\"                title=\"跟读\">跟读</button>";

const char* const kSentenceRow =
    "<tr style=\"background:%s\" id=\"Speech:%d\" "
    "onMouseOver=\"this.style.background='%s';this.style.color='#FFF'\" \t\t\t\t\t  "
    "onMouseOut=\"this.style.background='%s';this.style.color='#000'\" onClick=\"external.OnHtmlClick(id)\">"
    "\t\t\t\t\t  <td class=\"td_Index\">%d.</td>\t\t\t\t\t  <td class=\"td_English\" id=\"Text%d\">%s</td>"
    "\t\t\t\t\t  <td>%s</td>\t\t\t\t\t  </tr>";

// Reads the number after a fixed-length prefix. "Click_Speech:" is 13 characters, so
// "Click_Speech:7" gives 7. Text with no leading digits gives 0, since atoi stops at the first
// non-digit.
int NumberAfter(const std::string& strCommand, std::size_t nPrefix)
{
    return std::atoi(strCommand.c_str() + nPrefix);
}

}  // namespace

std::string BuildReadRecordTable(const StringMap& sentences, COLORREF crPageBK, COLORREF crButtonBK)
{
    const std::string strButtonBK = ColorToHtml(crButtonBK);
    std::string html = "<table width=100% border=0 cellspacing=1 cellpadding=1>";
    // The heading row takes the button colour; the sentence rows alternate between white and the
    // page colour.
    html += str::Format(kHeadingRow, strButtonBK.c_str());
    for (const auto& [k, strSentence] : sentences) {
        // Colours follow the sentence numbers, so a dropped part leaves two alike.
        const std::string strRow = k % 2 != 0 ? "#FFF" : ColorToHtml(crPageBK);
        // The arguments in order are: row colour, row id k, hover colour (the button colour),
        // restore colour, shown number k + 1, cell id Text<k>, escaped sentence, button. Sentence
        // 0 shows "1." on the page colour; sentence 1 shows "2." on white.
        html += str::Format(kSentenceRow, strRow.c_str(), k, strButtonBK.c_str(), strRow.c_str(), k + 1, k,
                            HtmlEscape(strSentence).c_str(), str::Format(kListenReadButton, k).c_str());
    }
    return html + "</table>";
}

CReadRecordDlg::CReadRecordDlg(CVoxtrelCtrl* pSpeech, QWidget* pParent)
    : CFollowReadDlg(ReadRecordDlgTemplate(), pParent, kFollowLayout, "Record"), m_speech(pSpeech)
{
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CReadRecordDlg::OnHtmlCommand);
    OnMessage(WM_SPEECH_EVENT, &CReadRecordDlg::OnSpeechEvent);
}

CReadRecordDlg::~CReadRecordDlg() = default;

BOOL CReadRecordDlg::OnInitDialog()
{
    CFollowReadDlg::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    CreateViews(IDC_READ_RECORD_TEXT, "ReadRecordText.html", IDC_READ_RECORD_WAVE, "ReadRecordWave.html");
    // Speech events go to this dialog's window, where WM_SPEECH_EVENT reaches OnSpeechEvent.
    m_speech.SetNotifyWindow(GetSafeHwnd());
    return TRUE;
}

LRESULT CReadRecordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command text; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    if (str::EqualsNoCase(strCommand, "Init1")) {
        m_textView.SetBgColor(GetSkinSettings().crPageBK);
        // The table is built only once the text view reports it is ready, so SetText must have
        // been called before this point.
        BuildSentenceTable();
    } else if (str::EqualsNoCase(strCommand, "Init2")) {
        m_waveView.SetBgColor(GetSkinSettings().crPageBK);
    } else if (CommandStartsWith(strCommand, "Click_Speech:")) {
        m_nCurSentence = NumberAfter(strCommand, 13);
        m_speech.Speak2(Sentence(m_nCurSentence));
    } else if (CommandStartsWith(strCommand, "Click_ListenRead:")) {
        m_nCurSentence = NumberAfter(strCommand, 17);
        const std::string& strSentence = Sentence(m_nCurSentence);
        // A new follow-reading replaces one under way: its recording is dropped.
        Cycle().StopWaveform();
        // The recording time comes from the speech control's duration for this sentence, and the
        // cycle starts before speaking begins.
        Cycle().Begin(m_speech.GetDuration(strSentence));
        m_speech.Speak2(strSentence);
    }
    return 0;
}

const std::string& CReadRecordDlg::Sentence(int n)
{
    return m_sentences[n];
}

void CReadRecordDlg::BuildSentenceTable()
{
    // The sentences are split afresh from m_strText each time the table is built.
    m_sentences = SplitSentences(m_strText);
    const SkinSettings& skin = GetSkinSettings();
    m_textView.SetElementHtml("WordList", BuildReadRecordTable(m_sentences, skin.crPageBK, skin.crButtonBK));
}

void CReadRecordDlg::ShowSentence(const std::string& strHtml)
{
    // Writes into the cell whose id "Text<n>" the table gave to sentence n.
    m_textView.SetElementHtml(str::Format("Text%d", m_nCurSentence), strHtml);
}

LRESULT CReadRecordDlg::OnSpeechEvent(WPARAM, LPARAM)
{
    // Drains every queued speech event within one message.
    while (m_speech.GetEvent()) {
        const int nEvent = m_speech.GetEventValue();
        // Events apply to whichever sentence was clicked last, so a click during speech moves the
        // highlight to the new row.
        const std::string& strSentence = Sentence(m_nCurSentence);
        if (nEvent == IPageSpeech::kEventFinished) {
            // When reading ends, the cell goes back to the plain escaped sentence, which removes
            // the highlight.
            ShowSentence(HtmlEscape(strSentence));
        } else if (nEvent == IPageSpeech::kEventWordBoundary) {
            int nStart = 0, nEnd = 0;
            if (m_speech.GetSpeechRange(nStart, nEnd))
                ShowSentence(HighlightEscaped(strSentence, nStart, nEnd));
        }
    }
    return 0;
}
