/*
 * Holds what the learning sub-pages share: two HTML views (the page and the last-word bar),
 * command routing, timers, word repetition, answer and error recording, and settings kept under
 * the page's own section. OnInitDialog finds the main page and loads both views. When the page's
 * "Init" arrives, the panel is written and the subclass's OnCommand("Init") reads settings, and
 * only then does a deferred Activate run. Subclasses draw through m_html and react through
 * OnCommand and OnTimer, while StartTimer and StopTimer keep m_runningTimers in step with the
 * timers actually set.
 */
#include "words/learn/wordlearnpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/sounds/wordsounds.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"
#include "words/worderrorstore.h"

#include <algorithm>
#include <cstdint>

namespace {

// The last-word bar shows its top line at the bottom of the page.
constexpr int kBarHeight = 20;
// Seconds added to a word's spoken duration before it is spoken again.
constexpr double kRepeatPause = 0.4;

}  // namespace

CWordLearnPage::CWordLearnPage(const DlgTemplate& tmpl, const char* pszPage, const char* pszSection, int nLearnType,
                               bool bFullWidth, QWidget* pParent)
    : CPropertyPageEx2(tmpl, pParent),
      m_pszSection(pszSection),
      m_nLearnType(nLearnType),
      m_pszPage(pszPage),
      m_bFullWidth(bFullWidth)
{
    // Every message the page reacts to is routed here; the subclasses only override the virtual
    // steps.
    OnMessage(WM_SIZE, &CWordLearnPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CWordLearnPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordLearnPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CWordLearnPage::OnPageDeactivate);
    OnMessage(WM_SPEECH_EVENT, &CWordLearnPage::OnSpeechEvent);
    OnMessage(WM_SKIN_CHANGED, &CWordLearnPage::OnSkinChanged);
    OnMessage(WM_SPEAK_TARGET, &CWordLearnPage::OnSpeakTarget);
}

CWordLearnPage::~CWordLearnPage() = default;

BOOL CWordLearnPage::OnInitDialog()
{
    // The main page must be found before the views are made, since it supplies the main window and
    // later the speech, settings path and dictionaries.
    CPropertyPageEx2::OnInitDialog();
    m_pParent = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, m_pParent ? m_pParent->GetMainWindow() : nullptr, FALSE);
    m_html.LoadPage(MakeResUrl(m_pszPage), "Init");
    m_barHtml.CreateFromControl(this, IDC_LAST_WORD_HTML, nullptr, FALSE);
    m_barHtml.LoadPage(MakeResUrl("LastWord.html"), "Init2");
    return TRUE;
}

LRESULT CWordLearnPage::OnSize(WPARAM, LPARAM)
{
    const int w = width();
    const int h = height();
    // Each view is sized only once it exists. The page view takes all but the bottom kBarHeight
    // pixels, and the bar sits there. max keeps sizes positive: with h = 15 the page is 1 high and
    // the bar starts at 0.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, m_bFullWidth ? w : w - 1), std::max(1, h - kBarHeight));
    if (m_barHtml.m_pParentDlg)
        m_barHtml.setGeometry(0, std::max(0, h - kBarHeight), std::max(1, w - 1), kBarHeight);
    return 0;
}

LRESULT CWordLearnPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // The command arrives as a pointer to a string in wParam and is copied at once.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string strCommand = *pCommand;
    // The bar's own load notice needs no action.
    if (str::EqualsNoCase(strCommand, "Init2"))
        return 0;
    if (str::EqualsNoCase(strCommand, "Init")) {
        m_bPageLoaded = true;
        WritePanel();
        // With the traditional setting on, the page's script converts its texts once after
        // loading.
        if (m_pParent && m_pParent->Context().bTraditional)
            m_html.ExecFuncNoArgs("GB2Big5", nullptr);
        // OnCommand("Init") runs before the deferred Activate, so the subclass has read its
        // settings before the first word is shown.
        OnCommand(strCommand);
        if (m_bActivatePending) {
            m_bActivatePending = false;
            Activate();
        }
        return 0;
    }
    // Book selection belongs to the main page and is forwarded even before this page has loaded.
    if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        ForwardToMainPage(strCommand);
        return 0;
    }
    // Commands that arrive before "Init" are dropped, since the elements they touch do not exist
    // yet.
    if (m_bPageLoaded)
        OnCommand(strCommand);
    return 0;
}

LRESULT CWordLearnPage::OnPageActivate(WPARAM, LPARAM)
{
    // The page's elements exist only once it has loaded; until then the activation waits.
    if (!m_bPageLoaded) {
        m_bActivatePending = true;
        return 0;
    }
    Activate();
    return 0;
}

LRESULT CWordLearnPage::OnPageDeactivate(WPARAM, LPARAM)
{
    // A pending activation is cancelled so a late "Init" does not activate a hidden page.
    m_bActivatePending = false;
    Deactivate();
    return 0;
}

LRESULT CWordLearnPage::OnSpeechEvent(WPARAM, LPARAM)
{
    // The part and index set by OnSpeakTarget choose what gets highlighted.
    if (m_pParent)
        HighlightSpokenPart(m_nSpeakIndex, *m_pParent, &m_html, &m_CurWord, m_nSpeakPart);
    return 0;
}

LRESULT CWordLearnPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_bPageLoaded)
        WritePanel();
    return 0;
}

LRESULT CWordLearnPage::OnSpeakTarget(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the part being spoken and lParam the index within it.
    m_nSpeakPart = static_cast<int>(static_cast<std::intptr_t>(wParam));
    m_nSpeakIndex = static_cast<int>(lParam);
    return 0;
}

void CWordLearnPage::OnTimer(UINT nIDEvent)
{
    // The base class handles only the seconds counter; subclasses handle their own timers first.
    if (nIDEvent == TIMER_COUNT_SECONDS)
        ++m_nSeconds;
}

void CWordLearnPage::StartTimer(UINT nIDEvent, UINT nElapse)
{
    // The id is recorded alongside the timer so m_runningTimers tells which timers are set.
    SetTimer(nIDEvent, nElapse);
    m_runningTimers.insert(nIDEvent);
}

void CWordLearnPage::StopTimer(UINT nIDEvent)
{
    KillTimer(nIDEvent);
    m_runningTimers.erase(nIDEvent);
}

CVoxtrelCtrl* CWordLearnPage::Speech() const
{
    return m_pParent ? m_pParent->Context().pSpeech : nullptr;
}

double CWordLearnPage::WordDuration()
{
    CVoxtrelCtrl* pSpeech = Speech();
    // The spoken length plus a 0.4 s pause: a word lasting 0.8 s gives 1.2 s, a 1200 ms repeat
    // timer. Without speech it is 0.4 s.
    return (pSpeech ? pSpeech->GetDuration(m_CurWord.strWord) : 0.0) + kRepeatPause;
}

void CWordLearnPage::SpeakWordRepeatedly()
{
    m_dDuration = WordDuration();
    // Counts the spoken times plus one. With SpeechTimes 2 the countdown is 3: the word is spoken
    // here, again at the first tick (countdown 2, re-armed) and again at the second tick
    // (countdown 1, stopped), three times in all. With SpeechTimes 0 no timer starts.
    m_nSpeakCountdown = m_nSpeechTimes + 1;
    if (m_nSpeakCountdown > 1)
        StartTimer(TIMER_REPEAT_WORD, static_cast<UINT>(m_dDuration * 1000));
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
}

void CWordLearnPage::RepeatWord()
{
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
    --m_nSpeakCountdown;
    // Re-armed only while more than one remains, which ends the series after SpeechTimes + 1
    // utterances.
    if (m_nSpeakCountdown > 1)
        StartTimer(TIMER_REPEAT_WORD, static_cast<UINT>(m_dDuration * 1000));
}

void CWordLearnPage::PlaySoundIfOn(int nSoundId)
{
    // Right, wrong and key sounds play only when the OpenVoice check is on.
    if (m_bOpenVoice)
        PlayWordSound(nSoundId);
}

WordRounds CWordLearnPage::RecordAnswer(const std::string& strResult, int nSeconds)
{
    WordRounds record;
    // Without the main page the returned record stays default-constructed.
    if (m_pParent)
        RecordLearnResult(*m_pParent, record, m_CurWord.strWord, m_ResultMap, m_nLearnType, strResult, nSeconds);
    return record;
}

void CWordLearnPage::RecordError()
{
    // The error is stored under the current word and learn type.
    if (CWordErrorStore* pStore = m_pParent ? m_pParent->Context().pWordErrorStore : nullptr)
        pStore->AddError(m_CurWord.strWord, m_CurWord.strPhonetic, m_CurWord.strExplain, m_nLearnType);
}

void CWordLearnPage::ShowProgress()
{
    if (m_pParent)
        ShowLearnProgress(m_nPasses, *m_pParent, &m_html, CountLearnPasses(m_ResultMap, m_nLearnType, m_nPasses));
}

void CWordLearnPage::ShowLastWord()
{
    ::ShowLastWord(m_CurWord, &m_barHtml);
}

void CWordLearnPage::ShowPicture(const std::string& strWord)
{
    m_html.ExecFuncOneArg("SetWord", strWord, nullptr);
}

std::string CWordLearnPage::RoundedPanel(const std::string& strContent) const
{
    // Four rows inset 5, 4, 2 and 1 pixels round the corners off; the last is 2 high.
    const std::string strColor = ColorToHtml(GetSkinSettings().crButtonBK);
    auto edge = [&strColor](int nInset, int nHeight) {
        return str::Format("<div style=\"margin:0 %dpx;height:%dpx;background:%s;overflow:hidden\"></div>", nInset,
                           nHeight, strColor.c_str());
    };
    // Four rows inset 5, 4, 2 and 1 pixels, 5 pixels high in all, are mirrored at the bottom
    // around a white box bordered in the same skin colour.
    const std::string top = edge(5, 1) + edge(4, 1) + edge(2, 1) + edge(1, 2);
    const std::string bottom = edge(1, 2) + edge(2, 1) + edge(4, 1) + edge(5, 1);
    return "<div class=\"PanelBox\">" + top +
           str::Format("<div style=\"background:#ffffff;border-left:1px solid %s;border-right:1px solid %s\">",
                       strColor.c_str(), strColor.c_str()) +
           strContent + "</div>" + bottom + "</div>";
}

void CWordLearnPage::ForwardToMainPage(const std::string& strCommand)
{
    std::string strForward = strCommand;
    // The copy lives on this frame while the main page handles the sent message.
    if (m_pParent)
        m_pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
}

std::string CWordLearnPage::Localized(const std::string& strText) const
{
    return ToTraditionalChinese(strText);
}

int CWordLearnPage::ReadSetting(const char* pszKey, int nDefault) const
{
    // Settings come from the section named in the constructor, in the main page's settings file or
    // the default one.
    return GetPrivateProfileInt(m_pszSection, pszKey, nDefault, m_pParent ? m_pParent->Context().strIniPath : GetIniPath());
}

void CWordLearnPage::WriteSetting(const char* pszKey, int nValue) const
{
    WritePrivateProfileString(m_pszSection, pszKey, IntToString(nValue),
                              m_pParent ? m_pParent->Context().strIniPath : GetIniPath());
}

int CWordLearnPage::ListValue(const char* pszId)
{
    // The lists hold 1 to 9 in order, so the chosen index tells the value.
    std::string strIndex;
    if (!m_html.GetElementValue(pszId, strIndex))
        return 0;
    // A zero-based index of 2 gives the value 3; a missing element gives 0.
    return str::ToInt(strIndex) + 1;
}

void CWordLearnPage::ShowListValue(const char* pszId, int nValue)
{
    // The value is clamped into the list's range before becoming an index, so 12 selects index 8.
    m_html.SetElementValueInt(pszId, std::clamp(nValue, 1, 9) - 1);
}

void CWordLearnPage::ShowCheck(const char* pszId, bool bChecked)
{
    m_html.SetElementChecked(pszId, bChecked ? TRUE : FALSE);
}

void CWordLearnPage::ReadPassSettings()
{
    // The default LearnTimes of 2 makes m_nPasses 3: a word needs one pass more than the setting.
    const int nLearnTimes = std::clamp(ReadSetting("LearnTimes", 2), 1, 9);
    m_nPasses = nLearnTimes + 1;
    m_nSpeechTimes = std::clamp(ReadSetting("SpeechTimes", 2), 1, 9);
    m_bOpenVoice = ReadSetting("OpenVoice", 1) != 0;
    ShowListValue("LearnTimes", nLearnTimes);
    ShowListValue("SpeechTimes", m_nSpeechTimes);
    ShowCheck("chk_OpenVoice", m_bOpenVoice);
}

bool CWordLearnPage::OnPassSettingCommand(const std::string& strCommand)
{
    // Each of these three controls updates its field and is saved at once; m_nPasses follows
    // LearnTimes + 1 as at startup.
    if (str::EqualsNoCase(strCommand, "Click_LearnTimes")) {
        const int nValue = ListValue("LearnTimes");
        m_nPasses = nValue + 1;
        WriteSetting("LearnTimes", nValue);
    } else if (str::EqualsNoCase(strCommand, "Click_SpeechTimes")) {
        m_nSpeechTimes = ListValue("SpeechTimes");
        WriteSetting("SpeechTimes", m_nSpeechTimes);
    } else if (str::EqualsNoCase(strCommand, "Click_chk_OpenVoice")) {
        m_bOpenVoice = m_html.IsElementChecked("chk_OpenVoice") != FALSE;
        WriteSetting("OpenVoice", m_bOpenVoice ? 1 : 0);
    } else {
        // False lets the caller go on handling the command itself.
        return false;
    }
    return true;
}
