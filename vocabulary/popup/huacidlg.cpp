/*
 * Drives the word pop-up. ShowWord looks up the selected text, with its base forms, fills the HTML
 * page and speaks the word. The page's buttons come back to OnHtmlCommand as WM_HTML_COMMAND, with
 * a pointer to the command string. The page loads once in OnInitDialog, and FillPage does nothing
 * until the page sends "Init". m_entry, m_strSourceText and m_bHasEntry keep the last word shown
 * for later commands. Adding or removing a word changes the new-word book and tells the asking
 * window through WM_REFRESH_NEW_WORD.
 */
#include "vocabulary/popup/huacidlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/vocabulary/vocabularydialogs.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/lookup/entryhtml.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"
#include "vocabulary/lookup/wordlookup.h"

CHuaCiDlg::CHuaCiDlg(QWidget* pParent) : Dialog(HuaCiDlgTemplate(), pParent)
{
    // A pop-up beside the pointer: no frame, never in the task bar, above the page
    // it explains, and it does not take the focus from that page.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    OnMessage(WM_HTML_COMMAND, &CHuaCiDlg::OnHtmlCommand);
}

CHuaCiDlg::~CHuaCiDlg()
{
    // The main window is told only if its handle from the skin settings still maps to a window.
    if (Window* pMainWnd = Window::FromHandle(GetSkinSettings().hMainWnd))
        pMainWnd->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
}

BOOL CHuaCiDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    // The HTML control must exist before LoadPage; the page's "Init" command later sets
    // m_bPageLoaded.
    m_html.CreateFromControl(this, IDC_POPUP_HTML, nullptr, FALSE);
    // The page may still be loading when the first word comes; it is filled then.
    m_html.LoadPage(MakeResUrl("HuaCi.html"), "Init");
    return TRUE;
}

BOOL CHuaCiDlg::ShowWord(const std::string& strText)
{
    // Returning here leaves the previous entry and source text in place.
    if (ContainsChinese(strText))
        return FALSE;
    // The selected form is kept apart from m_entry.strWord, which may be a base form of it. The
    // book check and AddWord's source use this form.
    m_strSourceText = strText;
    CDictionaryIndex* pDict = Vocabulary().pDict;
    // A missing dictionary counts as not found.
    m_bHasEntry = pDict && LookupInflectedWord(*pDict, strText, m_entry, FALSE);
    if (!m_bHasEntry) {
        SpeakWithEnglishVoice(strText);
        return FALSE;
    }
    FillPage();
    const std::string strSpeech = "Speech";
    // Speaks through the same path as the page's speech button. SendMessage returns before
    // strSpeech goes out of scope.
    SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strSpeech), 0);
    return TRUE;
}

void CHuaCiDlg::FillPage()
{
    if (!m_bPageLoaded)
        return;
    m_html.SetElementHtmlW("Word", WordHeadHtml(m_entry.strWord, m_entry.strPhonetic, false));
    m_html.SetElementHtml("SpeechImage", SpeechImageHtml("Speech"));
    CNewWordStore* pBook = Vocabulary().pNewWords;
    // The button shows whether the selected form, not the entry word, is in the book.
    m_html.SetElementHtml("NewGlyphora", NewWordButtonHtml(pBook && pBook->Contains(m_strSourceText)));
    m_html.SetElementHtml("Explain", PopupExplainHtml(m_entry.strExplain));
}

void CHuaCiDlg::SpeakWithEnglishVoice(const std::string& strText)
{
    CWordSpeaker& speaker = VocabularySpeaker();
    const std::string strVoice = speaker.GetCurrentVoice();
    // The learner's voice is saved and restored, so only this speech uses English voice 0.
    speaker.SetEnglishVoice(0);
    speaker.Speak(strText);
    speaker.SetVoice(strVoice);
}

void CHuaCiDlg::TellSender(int nAdded)
{
    if (m_pSender)
        m_pSender->SendMessage(WM_REFRESH_NEW_WORD, reinterpret_cast<WPARAM>(&m_entry.strWord), nAdded);
}

LRESULT CHuaCiDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a string owned by the sender, which is valid only during this call.
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (!pCmd)
        return 0;
    const std::string& strCmd = *pCmd;
    CNewWordStore* pBook = Vocabulary().pNewWords;
    if (str::EqualsNoCase(strCmd, "Init")) {
        m_bPageLoaded = true;
        // Fills only when a word arrived before the page finished loading.
        if (m_bHasEntry)
            FillPage();
    } else if (str::EqualsNoCase(strCmd, "Speech")) {
        SpeakWithEnglishVoice(m_entry.strWord);
    } else if (str::EqualsNoCase(strCmd, "AddNewWord")) {
        if (pBook && m_bHasEntry) {
            pBook->AddWord(m_entry.strWord, m_entry.strPhonetic, m_entry.strExplain, m_strSourceText);
            TellSender(1);
            m_html.SetElementHtml("NewGlyphora", NewWordButtonHtml(true));
        }
    } else if (str::EqualsNoCase(strCmd, "RemoveNewWord")) {
        if (pBook && m_bHasEntry) {
            pBook->RemoveWord(m_entry.strWord);
            TellSender(0);
            m_html.SetElementHtml("NewGlyphora", NewWordButtonHtml(false));
        }
    } else {
        // The match is case-insensitive anywhere in the command. The text after the 13 characters
        // of "speechexplain" goes through TitleToFileName and is spoken. For example,
        // "SpeechExplainAbc" speaks the converted "Abc".
        const int nAt = str::Find(str::ToLower(strCmd), "speechexplain");
        if (nAt >= 0)
            VocabularySpeaker().Speak(TitleToFileName(strCmd.substr(static_cast<std::size_t>(nAt) + 13)));
    }
    return 0;
}
