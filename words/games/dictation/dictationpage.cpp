/*
 * Runs one listening or spelling page, chosen by the DictationPageKind it is built with; the kind
 * sets the template, ini section, HTML file, prompt element, done text and learn type. One HTML
 * view holds the panel, prompt, answer box and settings, and a second strip at the bottom shows
 * the previous word. CDictationDrill decides right, wrong and rewrite, and this page turns each
 * outcome into messages, sounds, learn records and error entries. The view may load after
 * activation, so m_bPageLoaded guards every element access, and the "Init" command fills in what
 * an earlier activation could not show.
 */
#include "words/games/dictation/dictationpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/sounds/wordsounds.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"
#include "words/worderrorstore.h"

#include <algorithm>

namespace {

constexpr const char* kGlyphoraClsid = "{48EC4424-9404-4E96-97C1-D4D6BE64140E}";

// The strips drawn in order give the panel's rounded top or bottom edge against the page
// background.
std::string EdgeDivs(const std::string& strPage, std::initializer_list<const std::string*> styles)
{
    std::string html = "<div style=\"display:block;background:" + strPage + "\">";
    for (const std::string* pStyle : styles)
        html += "<div style=\"" + *pStyle + "\"></div>";
    return html + "</div>";
}

}  // namespace

std::string MakeDictationPanelHtml(const std::string& strPromptId, const std::string& strPromptText,
                                   const std::string& strTitleColor, const std::string& strPageColor)
{
    const std::string& t = strTitleColor;
    // The margins shrink from 5 to 1 pixel, and the last strip is 2 pixels tall. The top uses s2
    // to s5 and the bottom the reverse, so both edges curve.
    const std::string s2 = str::Format("display:block;height:1px;overflow:hidden;background:%s;margin:0 5px;", t.c_str());
    const std::string s3 = str::Format("display:block;height:1px;overflow:hidden;background:%s;margin:0 4px;", t.c_str());
    const std::string s4 = str::Format("display:block;height:1px;overflow:hidden;background:%s;margin:0 2px;", t.c_str());
    const std::string s5 =
        str::Format("display:block;height:1px;overflow:hidden;background:%s;margin:0 1px;height:2px;", t.c_str());
    // The frame grows with the panel: a page in standards mode keeps a fixed height
    // where the old host took it as the least height.
    std::string html = str::Format("<div style=\"min-height:2px;margin:0 0;background:%s;\">", t.c_str());
    html += EdgeDivs(strPageColor, {&s2, &s3, &s4, &s5});
    // The table has three cells: a 10-pixel spacer, the 120 by 100 picture object, and the prompt
    // paragraph. Only the prompt text is HTML-escaped.
    html += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
            "<td width=\"10\"></td>"
            "<td width=\"120\"><object id=\"Glyphora\" class=\"Glyphora\" classid=\"CLSID:" +
            std::string(kGlyphoraClsid) +
            "\" style=\"width:120px;height:100px;\"></object></td>"
            "<td style=\"height:100px;vertical-align:middle\"><p class=\"" +
            strPromptId + "\" id=\"" + strPromptId + "\">" + HtmlEscape(strPromptText) +
            "</p></td></tr></table>";
    html += EdgeDivs(strPageColor, {&s5, &s4, &s3, &s2});
    return html + "</div>";
}

CDictationPage::CDictationPage(const DictationPageKind& kind, QWidget* pParent)
    : CPropertyPageEx2(WordLastWordPageTemplate(kind.nIDD), pParent), m_kind(kind)
{
    OnMessage(WM_SIZE, &CDictationPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CDictationPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CDictationPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CDictationPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CDictationPage::OnSkinChanged);
    OnMessage(WM_SPEAK_TARGET, &CDictationPage::OnSpeakTarget);
    OnMessage(WM_SPEECH_EVENT, &CDictationPage::OnSpeechEvent);
    OnMessage(WM_DESTROY, &CDictationPage::OnDestroy);
}

CDictationPage::~CDictationPage() = default;

const std::string& CDictationPage::IniPath() const
{
    static const std::string none;
    // A function-local static gives a valid reference to an empty path when there is no main page.
    return m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : none;
}

int CDictationPage::ReadSetting(const char* pszKey, int nDefault) const
{
    return GetPrivateProfileInt(m_kind.pszSection, pszKey, nDefault, IniPath());
}

void CDictationPage::WriteSetting(const char* pszKey, int nValue) const
{
    WritePrivateProfileString(m_kind.pszSection, pszKey, std::to_string(nValue), IniPath());
}

BOOL CDictationPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    Window* pMain = m_pWordMainPage ? m_pWordMainPage->GetMainWindow() : nullptr;
    m_html.CreateFromControl(this, IDC_WORD_HTML, pMain, FALSE);
    m_html.LoadPage(MakeResUrl(m_kind.pszPage), "Init");
    m_lastWordHtml.CreateFromControl(this, IDC_LAST_WORD_HTML, nullptr, FALSE);
    m_lastWordHtml.LoadPage(MakeResUrl("LastWord.html"), "Init2");
    if (m_pWordMainPage)
        m_speaker = MakeControlSpeaker(m_pWordMainPage->Context().pSpeech);
    // The first activation may come before the page has loaded.
    m_nPassTarget = std::clamp(ReadSetting("LearnTimes", 2), 1, 9) + 1;
    m_bShowImage = ReadSetting("ShowImage", 1) != 0;
    m_bOpenVoice = ReadSetting("OpenVoice", 1) != 0;
    // Lays out both views now that they exist; earlier resizes skipped them.
    OnSize(0, 0);
    return TRUE;
}

LRESULT CDictationPage::OnSize(WPARAM, LPARAM)
{
    // The previous word takes the bottom 20 pixels.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, width(), std::max(1, height() - 20));
    if (m_lastWordHtml.m_pParentDlg)
        m_lastWordHtml.setGeometry(0, std::max(0, height() - 20), std::max(1, width() - 1), 19);
    return 0;
}

BOOL CDictationPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            CheckAnswer();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

void CDictationPage::PlaySoundIfOn(int nSound) const
{
    if (m_bOpenVoice)
        PlayWordSound(nSound);
}

void CDictationPage::ShowTitleProgress()
{
    if (m_pWordMainPage && m_bPageLoaded)
        ShowLearnProgress(m_nPassTarget, *m_pWordMainPage, &m_html,
                          CountLearnPasses(m_rounds, m_kind.nLearnType, m_nPassTarget));
}

void CDictationPage::BuildPanel()
{
    if (!m_bPageLoaded)
        return;
    std::string strPrompt;
    // The current prompt text is read first, so rebuilding the panel keeps what the prompt shows.
    m_html.GetElementText(m_kind.pszPromptId, strPrompt);
    const SkinSettings& skin = GetSkinSettings();
    m_html.SetElementHtml("Panel", MakeDictationPanelHtml(m_kind.pszPromptId, strPrompt, ColorToHtml(skin.crTitleBK),
                                                          ColorToHtml(skin.crPageBK)));
    // The picture control finds the program's settings by this name.
    WritePrivateProfileString("Glyphora", "AppName", GetExeTitle(), IniPath());
}

void CDictationPage::RebuildAnswerBox()
{
    if (!m_bPageLoaded)
        return;
    std::string strValue;
    // The typed text is saved before the input is replaced and written back after, so a skin
    // change keeps the answer.
    m_html.GetElementValue("Answer", strValue);
    const std::string strStyle = str::Format(
        "width:97%%; height:22px; font-size:16px; background-color:%s; font-family:Arial; color:blue; "
        "border-width:1px; border-bottom-color:#0b6cb9; border-left-style:none; border-top-style:none; "
        "border-right-style:none;",
        ColorToHtml(GetSkinSettings().crPageBK).c_str());
    m_html.SetElementHtml("td_Answer", "<input id=\"Answer\" type=\"text\" autocomplete=\"off\" spellcheck=\"false\" "
                                       "onkeypress=\"window.external.OnTextKeyPress(this.id)\" style=\"" +
                                           strStyle + "\">");
    m_html.SetElementValue("Answer", strValue);
}

void CDictationPage::ClearAnswer()
{
    if (m_bPageLoaded)
        m_html.SetElementValue("Answer", "");
}

void CDictationPage::FocusAnswer()
{
    // Focus is given only while the page is visible, so a hidden page does not take focus.
    if (m_bPageLoaded && isVisible()) {
        m_html.setFocus(Qt::OtherFocusReason);
        m_html.FocusElement("Answer");
    }
}

void CDictationPage::ShowPicture()
{
    // With pictures off, an empty word is passed, which clears the picture.
    if (m_bPageLoaded)
        m_html.ExecFuncOneArg("SetWord", m_bShowImage ? m_CurWord.strWord : std::string(), nullptr);
}

void CDictationPage::ShowExplanation()
{
    if (m_pWordMainPage && m_bPageLoaded)
        m_html.SetElementHtml("Example", MakeExamplesHtml(*m_pWordMainPage, m_CurWord));
}

void CDictationPage::ShowNextWord()
{
    KillTimer(kAnswerTimer);
    StopAsking();
    // A new word starts in normal mode, also after "I knew it" during rewrites.
    m_drill.ResetWord();
    if (m_PendingWords.empty()) {
        if (m_bPageLoaded) {
            // With no words left, the prompt shows the kind's done text and the answer box is
            // cleared.
            m_html.SetElementText(m_kind.pszPromptId, m_kind.pszDoneText);
            ShowInfo(&m_html, "", "");
            ClearAnswer();
        }
        return;
    }
    m_CurWord = PickNextWord();
    AskWord(true);
    if (m_bPageLoaded) {
        ShowPicture();
        ShowInfo(&m_html, "您记得这个单词吗？", "blue");
        m_html.SetElementHtml("Example", "");
        FocusAnswer();
    }
    // The answer time is counted in whole seconds from here. Only CheckAnswer stops it, and only
    // the next word restarts it.
    m_nAnswerSeconds = 0;
    SetTimer(kAnswerTimer, 1000);
}

void CDictationPage::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == kAnswerTimer)
        ++m_nAnswerSeconds;
    else
        CPropertyPageEx2::OnTimer(nIDEvent);
}

void CDictationPage::RecordPass()
{
    WordRounds record;
    RecordLearnResult(*m_pWordMainPage, record, m_CurWord.strWord, m_rounds, m_kind.nLearnType, "P", m_nAnswerSeconds);
    const int nPasses = record.GetCounter(m_kind.nLearnType).R;
    // Passes 1 while the word's pass count is below the target and 0 once it reaches it; with a
    // target of 3, 2 passes gives 1 and 3 gives 0.
    AdvancePendingWord(*m_pWordMainPage, m_PendingWords, nPasses < m_nPassTarget ? 1 : 0);
    ShowTitleProgress();
}

void CDictationPage::CheckAnswer()
{
    // The timer stops at the first Enter for a word, so a later pass records the time up to that
    // Enter.
    KillTimer(kAnswerTimer);
    if (m_PendingWords.empty() || !m_pWordMainPage)
        return;
    std::string strAnswer;
    if (m_bPageLoaded)
        m_html.GetElementValue("Answer", strAnswer);
    // The escaped copy goes into the messages; the drill and the speaker get the raw word.
    const std::string strWord = HtmlEscape(m_CurWord.strWord);
    const CDictationDrill::Result result = m_drill.Check(strAnswer, m_CurWord.strWord);
    switch (result.outcome) {
    case CDictationDrill::Outcome::Right:
        m_speaker.Speak(m_CurWord.strWord);
        ClearAnswer();
        ShowInfo(&m_html, "恭喜您，答对了！", "#009F00");
        // Only an answer the drill counts as a pass is recorded. After rewrites, the word is
        // advanced with 1 and no result is recorded.
        if (result.bRecordPass)
            RecordPass();
        else
            AdvancePendingWord(*m_pWordMainPage, m_PendingWords, 1);
        ShowLastWord(m_CurWord, &m_lastWordHtml);
        ShowNextWord();
        break;
    case CDictationDrill::Outcome::Wrong: {
        OnWrongAnswer();
        PlaySoundIfOn(kWrongSound);
        ShowInfo(&m_html,
                 str::Format("哦哦，您答错了，正确答案是:[%s]，请默记，再连续默写%d遍!", strWord.c_str(),
                             CDictationDrill::kWritesShown),
                 "red");
        ClearAnswer();
        ShowExplanation();
        WordRounds record;
        // A wrong answer is recorded as "E" with no time and added to the error store when there
        // is one.
        RecordLearnResult(*m_pWordMainPage, record, m_CurWord.strWord, m_rounds, m_kind.nLearnType, "E", 0);
        if (CWordErrorStore* pErrors = m_pWordMainPage->Context().pWordErrorStore)
            pErrors->AddError(m_CurWord.strWord, m_CurWord.strPhonetic, m_CurWord.strExplain, m_kind.nLearnType);
        ShowTitleProgress();
        break;
    }
    case CDictationDrill::Outcome::RewriteRight:
        m_speaker.Speak(m_CurWord.strWord);
        ClearAnswer();
        ShowInfo(&m_html, str::Format("请再默写%d遍!", result.nRewritesShown), RewriteInfoColor());
        break;
    case CDictationDrill::Outcome::RewriteWrong:
        ShowInfo(&m_html,
                 str::Format("不会吧，您又错了，正确答案是:[%s]，再连续默写%d遍！", strWord.c_str(),
                             CDictationDrill::kWritesShown),
                 "red");
        ClearAnswer();
        PlaySoundIfOn(kWrongSound);
        break;
    }
    // After the last word the done text stays without focus.
    if (!m_PendingWords.empty())
        FocusAnswer();
}

void CDictationPage::IForgot()
{
    WordRounds record;
    RecordLearnResult(*m_pWordMainPage, record, m_CurWord.strWord, m_rounds, m_kind.nLearnType, "F", 0);
    if (CWordErrorStore* pErrors = m_pWordMainPage->Context().pWordErrorStore)
        pErrors->AddError(m_CurWord.strWord, m_CurWord.strPhonetic, m_CurWord.strExplain, m_kind.nLearnType);
    ShowTitleProgress();
    m_drill.Forgot();
    ShowInfo(&m_html,
             str::Format("正确答案是:[%s]，请默记，再连续默写%d遍!", HtmlEscape(m_CurWord.strWord).c_str(),
                         CDictationDrill::kWritesShown),
             "red");
    m_speaker.Speak(m_CurWord.strWord);
    ShowExplanation();
    FocusAnswer();
}

void CDictationPage::IKnew()
{
    PlaySoundIfOn(kRightSound);
    WordRounds record;
    RecordLearnResult(*m_pWordMainPage, record, m_CurWord.strWord, m_rounds, m_kind.nLearnType, "K", 0);
    AdvancePendingWord(*m_pWordMainPage, m_PendingWords, 0);
    ShowTitleProgress();
    ClearAnswer();
    ShowLastWord(m_CurWord, &m_lastWordHtml);
    ShowNextWord();
}

LRESULT CDictationPage::OnPageActivate(WPARAM, LPARAM)
{
    if (!m_pWordMainPage)
        return 0;
    // The step words are reloaded on every activation.
    LoadStepWords(*m_pWordMainPage, m_PendingWords, m_rounds, m_kind.nLearnType, m_nPassTarget, TRUE);
    // The flag lets a later "Init" show the word this activation picked.
    m_bActivated = true;
    ShowTitleProgress();
    m_speaker.SetEnglishVoice(m_nEnglishVoice);
    ShowNextWord();
    return 0;
}

LRESULT CDictationPage::OnPageDeactivate(WPARAM, LPARAM)
{
    m_speaker.Stop();
    // Only the rewrite count is cleared here; the next ShowNextWord resets the wrong mark.
    m_drill.StopRewrites();
    OnHidden();
    return 0;
}

LRESULT CDictationPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_bPageLoaded) {
        const SkinSettings& skin = GetSkinSettings();
        // The skin colours reach the page's script first; then the panel, answer box and picture
        // are rebuilt. Each of these returns early before the page has loaded.
        m_html.ExecFunc("ApplySkinColors",
                        {ColorToHtml(skin.crTitleBK), ColorToHtml(skin.crButtonBK), ColorToHtml(skin.crPageBK)},
                        nullptr);
    }
    BuildPanel();
    RebuildAnswerBox();
    ShowPicture();
    return 0;
}

LRESULT CDictationPage::OnSpeakTarget(WPARAM wParam, LPARAM lParam)
{
    // The part and index are stored here for the speech event that follows.
    m_nSpokenPart = static_cast<int>(wParam);
    m_nSpokenIndex = static_cast<int>(lParam);
    return 0;
}

LRESULT CDictationPage::OnSpeechEvent(WPARAM, LPARAM)
{
    if (m_pWordMainPage)
        HighlightSpokenPart(m_nSpokenIndex, *m_pWordMainPage, &m_html, &m_CurWord, m_nSpokenPart);
    return 0;
}

LRESULT CDictationPage::OnDestroy(WPARAM, LPARAM)
{
    // The picture control goes with the page.
    if (m_bPageLoaded)
        m_html.SetElementHtml("Panel", "");
    return 0;
}

int CDictationPage::GetSelectNumber(const std::string& strId)
{
    // The host reads a select as its selected index; these offer 1 to 9.
    std::string strIndex;
    m_html.GetElementValue(strId, strIndex);
    // The select's index 0 gives 1 and index 8 gives 9.
    return str::ToInt(strIndex) + 1;
}

void CDictationPage::SetSelectNumber(const std::string& strId, int nNumber)
{
    // The inverse of GetSelectNumber: 3 selects index 2.
    m_html.SetElementValueInt(strId, nNumber - 1);
}

void CDictationPage::FillLoadedPage()
{
    // Building the panel and answer box here also gives them their first content.
    OnSkinChanged(0, 0);
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    m_bShowImage = ReadSetting("ShowImage", 1) != 0;
    m_bOpenVoice = ReadSetting("OpenVoice", 1) != 0;
    m_html.SetElementChecked("chk_ShowImage", m_bShowImage ? TRUE : FALSE);
    m_html.SetElementChecked("chk_OpenVoice", m_bOpenVoice ? TRUE : FALSE);
    const int nLearnTimes = std::clamp(ReadSetting("LearnTimes", 2), 1, 9);
    SetSelectNumber("LearnTimes", nLearnTimes);
    m_nPassTarget = nLearnTimes + 1;
    LoadPageSettings();
}

LRESULT CDictationPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand || !m_pWordMainPage)
        return 0;
    const std::string& strCommand = *pCommand;
    // bPending is captured before any handling, so a command acts on the words as they stood when
    // it arrived.
    const bool bPending = !m_PendingWords.empty();
    if (str::EqualsNoCase(strCommand, "Init")) {
        m_bPageLoaded = true;
        FillLoadedPage();
        // The page may load after the activation that should have filled it.
        if (m_bActivated) {
            ShowTitleProgress();
            if (bPending) {
                // The word picked at activation is asked again rather than replaced.
                AskWord(false);
                ShowPicture();
                ShowInfo(&m_html, "您记得这个单词吗？", "blue");
                FocusAnswer();
            } else {
                m_html.SetElementText(m_kind.pszPromptId, m_kind.pszDoneText);
            }
        }
    } else if (str::EqualsNoCase(strCommand, "Click_chk_ShowImage")) {
        m_bShowImage = m_html.IsElementChecked("chk_ShowImage") != FALSE;
        WriteSetting("ShowImage", m_bShowImage ? 1 : 0);
        ShowPicture();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_OpenVoice")) {
        m_bOpenVoice = m_html.IsElementChecked("chk_OpenVoice") != FALSE;
        WriteSetting("OpenVoice", m_bOpenVoice ? 1 : 0);
    } else if (str::EqualsNoCase(strCommand, "Click_LearnTimes")) {
        // A select outside 1 to 9 is clamped before it is stored, and the pass target follows it
        // at once.
        const int nLearnTimes = std::clamp(GetSelectNumber("LearnTimes"), 1, 9);
        WriteSetting("LearnTimes", nLearnTimes);
        m_nPassTarget = nLearnTimes + 1;
    } else if (str::EqualsNoCase(strCommand, "Click_SpeechWord")) {
        m_speaker.Speak(m_CurWord.strWord);
    } else if (str::EqualsNoCase(strCommand, "Click_IForgot")) {
        if (bPending)
            IForgot();
    } else if (str::EqualsNoCase(strCommand, "Click_IKnew")) {
        if (bPending)
            IKnew();
    } else if (str::EqualsNoCase(str::Left(strCommand, 12), "TextKeyPress")) {
        PlaySoundIfOn(kKeySound);
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        std::string strForward = strCommand;
        m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
    } else if (!OnPageCommand(strCommand)) {
        HandleSpeechCommand(*m_pWordMainPage, &m_CurWord, strCommand);
    }
    return 0;
}
