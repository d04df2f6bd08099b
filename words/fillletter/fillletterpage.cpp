/*
 * Runs the fill-in-letters page: an embedded HTML view shows a word's explanation, phonetic and
 * partly hidden spelling, and the learner types the missing letters into the Answer box and
 * presses Enter. The view loads on its own time and reports back with the "Init" command. An
 * activation that comes first only marks a word as pending, and OnPageLoaded shows it later.
 * ShowNextWord picks a word from m_stepWords and rebuilds m_masked, which the key-up redraw and
 * CheckAnswer both read until the next word replaces it. Difficulty and sound settings live in the
 * FillLetter section of the main page's ini file; the right and error counts live only in the
 * page's cells.
 */
#include "words/fillletter/fillletterpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/mainpage/wordmainpage.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"
#include "words/steps/wordsteps.h"

#include <QUrl>

namespace {

// The one placeholder control in the template; OnInitDialog builds the HTML view in its place.
constexpr int IDC_FILL_VIEW = 1007;
constexpr const char* kSection = "FillLetter";
constexpr int kDispStop = 4;

const DlgTemplate& FillLetterTemplate()
{
    // A child page 430 by 280 in dialog units, with the HTML placeholder covering all of it.
    static const DlgTemplate tmpl = {CFillLetterPage::IDD,
                                     "",
                                     430,
                                     280,
                                     "宋体",
                                     9,
                                     DlgStyle::Child,
                                     {{DlgCtrlKind::Placeholder, IDC_FILL_VIEW, {0, 0, 430, 280}, "", 0, ""}}};
    return tmpl;
}

bool StartsWithNoCase(const std::string& text, const char* pszPrefix)
{
    // The size check comes first, so a command shorter than the prefix never matches. Any command
    // that begins with the prefix matches, whatever follows it.
    const std::size_t n = std::char_traits<char>::length(pszPrefix);
    return text.size() >= n && str::EqualsNoCase(std::string_view(text).substr(0, n), pszPrefix);
}

// The skin's common folder as a URL the page can load pictures from.
std::string CommonFolderUrl()
{
    std::string strFolder = GetSkinSettings().strCommonFolder;
    // Backslashes become forward slashes before the path is turned into a URL. An empty folder
    // gives an empty string, so the panel's %s leaves bare names such as "FillLetter.gif", which
    // the page resolves against its own address.
    str::Replace(strFolder, "\\", "/");
    if (strFolder.empty())
        return {};
    // The GBK path is converted to Unicode for QUrl, and FullyEncoded percent-encodes any
    // characters that a URL cannot carry.
    return QUrl::fromLocalFile(GbkToQString(strFolder)).toString(QUrl::FullyEncoded).toStdString();
}

// Passed through str::Format with the folder URL, so "%%" yields a literal "%". The outer table it
// opens is closed by the "</table>" that WritePanel appends.
constexpr const char* kPanelStart = "<table width=\"100%%\" height=532 style=\"background:url(%sFillLetter.gif) "
                                    "center no-repeat;\" border=0 cellpadding=0 cellspacing=0>";
// Also formatted with the folder URL. The element ids here (Explain, Pronunciation, Word, Answer,
// Result) are the ones ShowNextWord, CheckAnswer and the key-up handler write and read. The key
// handlers call back into the host with the input's id.
constexpr const char* kPanelRows =
    "<tr><td height=100></td></tr>"
    "<tr><td align=center valign=top height=200>"
    "<table width=600 height=200 border=0 cellpadding=0 cellspacing=0 "
    "style=\"background:url(%sPanel.png) no-repeat;\">"
    "<tr><td colspan=2 height=14></td></tr>"
    "<tr><td class=\"Label\">词义:</td><td id=\"Explain\" class=\"Explain\"></td></tr>"
    "<tr><td class=\"Label\">音标:</td><td id=\"Pronunciation\" class=\"Pronunciation\"></td></tr>"
    "<tr><td class=\"Label\">提示:</td><td id=\"Word\" class=\"Word\"></td></tr>"
    "<tr><td></td><td><input type=\"text\" id=\"Answer\" class=\"Answer\" autocomplete=\"off\" "
    "onkeypress=\"external.OnTextKeyPress(this.id)\" onkeyup=\"external.OnTextKeyUp(this.id)\"></td></tr>"
    "<tr><td></td><td id=\"Result\" class=\"Result\"></td></tr>"
    "<tr><td colspan=2 height=10></td></tr>"
    "</table></td></tr>";

}  // namespace

CFillLetterPage::CFillLetterPage(QWidget* pParent) : CPropertyPageEx2(FillLetterTemplate(), pParent)
{
    OnMessage(WM_SIZE, &CFillLetterPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CFillLetterPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CFillLetterPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CFillLetterPage::OnPageDeactivate);
    // Skin changes are accepted and ignored; the panel keeps the pictures it was written with.
    OnMessage(WM_SKIN_CHANGED, [](WPARAM, LPARAM) -> LRESULT { return 0; });
}

CFillLetterPage::~CFillLetterPage() = default;

BOOL CFillLetterPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pParent = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_FILL_VIEW, nullptr, FALSE);
    // "Init" is the command the page sends once it has loaded, and it triggers OnPageLoaded.
    m_html.LoadPage(MakeResUrl("FillLetter.html"), "Init");
    return TRUE;
}

LRESULT CFillLetterPage::OnSize(WPARAM, LPARAM)
{
    // Resizes only once the view has its parent dialog. The max(1, …) keeps the view at least 1 by
    // 1 pixel on a tiny page.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
    return 0;
}

std::string CFillLetterPage::IniPath() const
{
    // Without a main page the path is empty, and the settings reads fall back to their defaults.
    return m_pParent ? m_pParent->Context().strIniPath : std::string();
}

void CFillLetterPage::WritePanel()
{
    const std::string strFolder = CommonFolderUrl();
    m_html.SetElementHtml("Panel", str::Format(kPanelStart, strFolder.c_str()) +
                                       str::Format(kPanelRows, strFolder.c_str()) + "</table>");
}

void CFillLetterPage::OnPageLoaded()
{
    m_bPageLoaded = true;
    // The default of 1 is the medium difficulty when the ini has no value.
    m_nDifficulty = GetPrivateProfileInt(kSection, "DifficultyType", 1, IniPath());
    m_html.SetElementValueInt("DifficultyType", m_nDifficulty);
    WritePanel();
    if (m_pParent && m_pParent->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    m_bOpenVoice = GetPrivateProfileInt(kSection, "OpenVoice", 1, IniPath()) ? TRUE : FALSE;
    m_html.SetElementChecked("chk_OpenVoice", m_bOpenVoice);
    // The page may load after the activation that should have shown the first word.
    if (m_bWordPending) {
        // The flag is cleared before the word is shown, so a second "Init" does not show another
        // word.
        m_bWordPending = false;
        if (m_pParent)
            ShowLessonTitle(*m_pParent, &m_html, static_cast<int>(m_stepWords.size()));
        ShowNextWord();
    }
}

LRESULT CFillLetterPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string, which is only valid for the duration of this
    // call.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        OnPageLoaded();
    } else if (str::EqualsNoCase(cmd, "Click_chk_OpenVoice")) {
        m_bOpenVoice = m_html.IsElementChecked("chk_OpenVoice");
        WritePrivateProfileString(kSection, "OpenVoice", m_bOpenVoice ? "1" : "0", IniPath());
    } else if (str::EqualsNoCase(cmd, "Click_DifficultyType")) {
        std::string strValue;
        m_html.GetElementValue("DifficultyType", strValue);
        WritePrivateProfileString(kSection, "DifficultyType", strValue, IniPath());
        // The new difficulty takes effect at once: ShowNextWord picks a word and masks it at this
        // level.
        m_nDifficulty = str::ToInt(strValue);
        ShowNextWord();
    } else if (StartsWithNoCase(cmd, "TextKeyPress")) {
        PlaySoundIfOn(kKeySound);
    } else if (str::EqualsNoCase(cmd, "Click_SelectBook")) {
        if (m_pParent) {
            // The command is copied into a local string, which lives on this stack frame until
            // SendMessage returns.
            std::string strForward = cmd;
            m_pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    } else if (StartsWithNoCase(cmd, "TextKeyUp")) {
        std::string strTyped;
        m_html.GetElementValue("Answer", strTyped);
        // On every key release the Word cell is redrawn with the typed characters placed in the
        // blanks.
        m_html.SetElementHtml("Word", m_masked.ShowTyped(strTyped));
    }
    return 0;
}

LRESULT CFillLetterPage::OnPageActivate(WPARAM, LPARAM)
{
    if (!m_pParent)
        return 0;
    // On each activation the lesson's words are copied in again and reshuffled, so the order
    // changes between visits.
    CopyUnknownLessonWords(m_stepWords, *m_pParent);
    ShuffleWords(m_stepWords);
    if (m_pParent->Context().pSpeech)
        m_pParent->Context().pSpeech->SetEnglishVoice(m_nVoice);
    // Before the view has loaded, its elements cannot be filled, so showing the word waits for
    // OnPageLoaded.
    if (!m_bPageLoaded) {
        m_bWordPending = true;
        return 0;
    }
    ShowLessonTitle(*m_pParent, &m_html, static_cast<int>(m_stepWords.size()));
    ShowNextWord();
    return 0;
}

LRESULT CFillLetterPage::OnPageDeactivate(WPARAM, LPARAM)
{
    if (m_pParent && m_pParent->Context().pSpeech)
        m_pParent->Context().pSpeech->InvokeHelper(kDispStop, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
    return 0;
}

void CFillLetterPage::ShowNextWord()
{
    // The retry flag is reset for every new word, even when no main page is found and nothing is
    // shown.
    m_nRetry = 0;
    if (!m_pParent)
        return;
    WordInfo next;
    // The picker receives a copy of the list together with the text of the word now shown.
    const WordInfoMap list = m_stepWords;
    m_curWord = PickForgottenWord(*m_pParent, next, list, m_curWord.strWord);
    m_html.SetElementText("Explain", m_curWord.strExplain);
    m_html.SetElementTextW("Pronunciation", PhoneticToUnicode(m_curWord.strPhonetic));
    // Build replaces the masked state, so ShowTyped and IsRightAnswer now work on this word and
    // its new blanks.
    m_html.SetElementHtml("Word", m_masked.Build(m_curWord.strWord, m_nDifficulty));
    m_html.SetElementValue("Answer", "");
    m_html.FocusElement("Answer");
    // Speaks only when the speech control exists and a word was picked.
    if (m_pParent->Context().pSpeech && !m_curWord.strWord.empty())
        m_pParent->Context().pSpeech->Speak(m_curWord.strWord, FALSE, FALSE, TRUE);
}

void CFillLetterPage::AddToCount(const char* pszCell)
{
    std::string strCount;
    m_html.GetElementText(pszCell, strCount);
    // The count is read back from the cell, incremented and written again; a cell showing "4"
    // becomes "5".
    m_html.SetElementText(pszCell, IntToString(str::ToInt(strCount) + 1));
}

void CFillLetterPage::CheckAnswer()
{
    // With no word left there is nothing to answer.
    if (!m_pParent || m_stepWords.empty() || m_curWord.strWord.empty())
        return;
    std::string strTyped;
    m_html.GetElementValue("Answer", strTyped);
    // The typed characters are checked only against the hidden letters of the masked word.
    if (m_masked.IsRightAnswer(strTyped)) {
        PlaySoundIfOn(kRightSound);
        AdvancePendingWord(*m_pParent, m_stepWords, FALSE);
        m_html.SetElementText("Result", "");
        // m_nRetry is 0 on a first try and 1 after a wrong answer, so a corrected second try
        // brings the next word without scoring a right.
        if (m_nRetry == 0)
            AddToCount("RightCount");
        ShowNextWord();
        return;
    }
    PlaySoundIfOn(kWrongSound);
    // The word is still current after this, so the next Enter checks the same masked word again.
    AdvancePendingWord(*m_pParent, m_stepWords, TRUE);
    // The word stays on the page from the end of the list, where the next answer finds it.
    m_pParent->m_nCurKey = static_cast<int>(m_stepWords.size());
    m_html.SetElementText("Result", str::Format("错误，单词为：%s，请再次输入！", m_curWord.strWord.c_str()));
    m_html.SetElementValue("Answer", "");
    // Every wrong try counts, so three misses on one word add 3 errors.
    AddToCount("ErrorCount");
    m_nRetry = 1;
}

BOOL CFillLetterPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Enter checks the answer and is consumed, so it never reaches the base class.
        if (pMsg->wParam == VK_RETURN) {
            CheckAnswer();
            return TRUE;
        }
        // Escape is also consumed here and never reaches the base class.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

void CFillLetterPage::PlaySoundIfOn(int nSound)
{
    // The "chk_OpenVoice" setting governs these key, right and wrong sounds; speaking the word
    // does not depend on it.
    if (m_bOpenVoice)
        PlayWordSound(nSound);
}
