/*
 * Puts an HTML band above a CTypeWordCtrl, starts a game on every activation with the lesson's
 * unknown words shuffled, and stops it on deactivation. Speed and sound live in the "TypeWord"
 * profile section: OnInitDialog reads them for the game at once, FillLoadedPage reads them again
 * to fill the band once it sends "Init", and clicks in the band write them back. The game reads
 * its keys by WM_CHAR, so most band actions hand keyboard focus back to it, and characters typed
 * in the band arrive as "TextKeyPress_Char" commands that are passed on.
 */
#include "words/games/typeword/typewordpage.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "words/games/typeword/typewordctrl.h"
#include "words/mainpage/wordmainpage.h"
#include "words/steps/wordrandom.h"
#include "words/steps/wordsteps.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "TypeWord";
// The title band above the field and the field's height, in pixels.
constexpr int kBandHeight = 52;
constexpr int kFieldHeight = 526;

}  // namespace

CTypeWordPage::CTypeWordPage(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_SIZE, &CTypeWordPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CTypeWordPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CTypeWordPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CTypeWordPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_TYPEWORD_SCORE, &CTypeWordPage::OnScore);
    // A click on the page outside the game gives the keyboard back to the game.
    OnMessage(WM_LBUTTONDOWN, &CTypeWordPage::OnLButtonDown);
}

CTypeWordPage::~CTypeWordPage() = default;

BOOL CTypeWordPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("TypeWord.html"), "Init");
    // The game is made only once; m_pGame is a QPointer and turns null if the widget is destroyed.
    if (!m_pGame) {
        m_pGame = new CTypeWordCtrl(this);
        m_pGame->show();
    }
    if (m_pWordMainPage) {
        m_pGame->LoadPicture(m_pWordMainPage->Context().strAppFolder);
        // The first activation may come before the page has loaded: the game starts at
        // the saved speed all the same.
        const std::string& strIni = m_pWordMainPage->Context().strIniPath;
        // The saved speed 0..4 (2 by default) becomes a factor 1..5, e.g. the default gives 3, a
        // saved 7 gives 5.
        m_pGame->m_nSpeedFactor = std::clamp(GetPrivateProfileInt(kSection, "SpeedType", 2, strIni), 0, 4) + 1;
        m_pGame->m_bSound = GetPrivateProfileInt(kSection, "OpenVoice", 1, strIni) ? 1 : 0;
        SetSpeaker(MakeControlSpeaker(m_pWordMainPage->Context().pSpeech));
    }
    OnSize(0, 0);
    return TRUE;
}

void CTypeWordPage::SetSpeaker(WordSpeaker speaker)
{
    m_speaker = std::move(speaker);
    if (m_pGame)
        m_pGame->SetSpeaker(m_speaker);
}

void CTypeWordPage::FocusGame()
{
    // Focus is moved only while the page is visible.
    if (m_pGame && isVisible())
        m_pGame->setFocus(Qt::OtherFocusReason);
}

BOOL CTypeWordPage::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape key-downs are swallowed and never reach the base class handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

LRESULT CTypeWordPage::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, width(), kBandHeight);
    if (!m_pGame)
        return 0;
    const int w = width();
    // Capped at 800 and centred, e.g. w = 1000 gives x = 100; a narrower page leaves a 1 px
    // margin.
    const int nWidth = w > 800 ? 800 : std::max(1, w - 2);
    const int x = w > 800 ? (w - 800) / 2 : 1;
    // A page lower than the field keeps the whole field in sight.
    const int nHeight = std::max(60, std::min(kFieldHeight, height() - kBandHeight - 1));
    m_pGame->setGeometry(x, kBandHeight, nWidth, nHeight);
    m_pGame->update();
    return 0;
}

LRESULT CTypeWordPage::OnLButtonDown(WPARAM, LPARAM)
{
    FocusGame();
    return 0;
}

LRESULT CTypeWordPage::OnScore(WPARAM, LPARAM)
{
    if (m_pGame && m_bPageLoaded) {
        m_html.SetElementTextInt("RightCount", m_pGame->Field().RightCount());
        m_html.SetElementTextInt("ErrorCount", m_pGame->Field().ErrorCount());
    }
    return 0;
}

LRESULT CTypeWordPage::OnPageActivate(WPARAM, LPARAM)
{
    if (!m_pWordMainPage || !m_pGame)
        return 0;
    CopyUnknownLessonWords(m_words, *m_pWordMainPage);
    // Each activation deals the words in a new order.
    ShuffleWords(m_words);
    m_speaker.SetEnglishVoice(m_nEnglishVoice);
    if (!m_words.empty())
        ShowLessonTitle(*m_pWordMainPage, &m_html, static_cast<int>(m_words.size()));
    // SetWords keeps the field as it is when the words and their numbers match what it already
    // holds.
    m_pGame->SetWords(m_words);
    // The game starts even with no words; add ticks then add nothing.
    m_pGame->StartGame();
    FocusGame();
    return 0;
}

LRESULT CTypeWordPage::OnPageDeactivate(WPARAM, LPARAM)
{
    if (m_pGame)
        m_pGame->StopGame();
    return 0;
}

void CTypeWordPage::FillLoadedPage()
{
    const std::string strIni = m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : std::string();
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    const int nSpeed = std::clamp(GetPrivateProfileInt(kSection, "SpeedType", 2, strIni), 0, 4);
    m_html.SetElementValueInt("SpeedType", nSpeed);
    // m_pGame is not checked here: the only caller has already returned when there is no game.
    m_pGame->m_nSpeedFactor = nSpeed + 1;
    const int bVoice = GetPrivateProfileInt(kSection, "OpenVoice", 1, strIni);
    m_html.SetElementChecked("chk_OpenVoice", bVoice ? TRUE : FALSE);
    m_pGame->m_bSound = bVoice ? 1 : 0;
    // The page may load after the activation that wrote into it.
    if (m_pWordMainPage && !m_words.empty())
        ShowLessonTitle(*m_pWordMainPage, &m_html, static_cast<int>(m_words.size()));
    OnScore(0, 0);
    FocusGame();
}

LRESULT CTypeWordPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand || !m_pGame)
        return 0;
    const std::string& strCommand = *pCommand;
    const std::string strIni = m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : std::string();
    if (str::EqualsNoCase(strCommand, "Init")) {
        m_bPageLoaded = true;
        FillLoadedPage();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_OpenVoice")) {
        const BOOL bChecked = m_html.IsElementChecked("chk_OpenVoice");
        WritePrivateProfileString(kSection, "OpenVoice", bChecked ? "1" : "0", strIni);
        m_pGame->m_bSound = bChecked ? 1 : 0;
        FocusGame();
    } else if (str::EqualsNoCase(strCommand, "Click_SpeedType")) {
        std::string strValue;
        m_html.GetElementValue("SpeedType", strValue);
        const int nSpeed = std::clamp(str::ToInt(strValue), 0, 4);
        WritePrivateProfileString(kSection, "SpeedType", std::to_string(nSpeed), strIni);
        // Stopping and starting arms the timers with the intervals of the new factor; StartGame
        // also zeroes the counts.
        m_pGame->StopGame();
        m_pGame->m_nSpeedFactor = nSpeed + 1;
        m_pGame->StartGame();
        FocusGame();
    } else if (str::EqualsNoCase(str::Left(strCommand, 17), "TextKeyPress_Char")) {
        // A character typed in the band; from then on the field takes the keys itself.
        const int nChar = str::ToInt(str::Mid(strCommand, 17));
        if (nChar > 0 && nChar < 128)
            m_pGame->SendMessage(WM_CHAR, static_cast<WPARAM>(nChar), 0);
        FocusGame();
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            std::string strForward = strCommand;
            // The main page gets the same command as WM_HTML_COMMAND with a pointer to a local
            // copy of the text.
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    }
    return 0;
}
