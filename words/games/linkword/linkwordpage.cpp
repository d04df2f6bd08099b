/*
 * Puts an HTML title band over a CLinkWordCtrl grid and feeds the grid one group of the step's
 * words at a time. Each activation loads the step words, counts the groups and deals group 0; the
 * "Click_NextGroup" command moves on to the next group in a cycle and deals again. The band's
 * script answers only after it sends "Init", so the group info and the counts are written only
 * once m_bPageLoaded is set, and FillLoadedPage repeats what an earlier activation could not show.
 * The grid reports count changes with WM_LINKWORD_SCORE, which OnScore copies into the band.
 */
#include "words/games/linkword/linkwordpage.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "words/games/common/meaningtext.h"
#include "words/games/linkword/linkwordctrl.h"
#include "words/mainpage/wordmainpage.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "LinkWord";
// The height of the title band above the grid, in pixels.
constexpr int kBandHeight = 58;

}  // namespace

CLinkWordPage::CLinkWordPage(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_SIZE, &CLinkWordPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CLinkWordPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CLinkWordPage::OnPageActivate);
    // Deactivation does nothing, so the grid keeps its board and counts until the next deal.
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
        if (m_pGrid)
            m_pGrid->update();
        return 0;
    });
    OnMessage(WM_LINKWORD_SCORE, &CLinkWordPage::OnScore);
}

CLinkWordPage::~CLinkWordPage() = default;

BOOL CLinkWordPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("LinkWord.html"), "Init");
    // The grid is made only once; m_pGrid is a QPointer, so it turns null if the widget is
    // destroyed.
    if (!m_pGrid) {
        m_pGrid = new CLinkWordCtrl(this);
        m_pGrid->show();
    }
    // Without the main page the grid gets no picture and the page keeps its default speaker.
    if (m_pWordMainPage) {
        m_pGrid->LoadPicture(m_pWordMainPage->Context().strAppFolder);
        // SetSpeaker also hands the speaker to the grid, so it has to come after the grid exists.
        SetSpeaker(MakeControlSpeaker(m_pWordMainPage->Context().pSpeech));
    }
    // Lays out the band and the grid at the current size at once; OnSize ignores its arguments.
    OnSize(0, 0);
    return TRUE;
}

void CLinkWordPage::SetSpeaker(WordSpeaker speaker)
{
    m_speaker = std::move(speaker);
    if (m_pGrid)
        m_pGrid->SetSpeaker(m_speaker);
}

LRESULT CLinkWordPage::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, width(), kBandHeight);
    if (!m_pGrid)
        return 0;
    const int w = width();
    // The width is capped at 800 and centred; a narrower page leaves a 1 px margin. It is then
    // floored to a multiple of 6 and centred again, e.g. w = 1000 gives 800, floored to 798, with
    // x = 101; w = 503 gives 501, floored to 498, with x = 2.
    int nWidth = w > 800 ? 800 : std::max(6, w - 2);
    int x = w > 800 ? (w - 800) / 2 : 1;
    if (nWidth % 6 != 0) {
        nWidth -= nWidth % 6;
        x = (w - nWidth) / 2;
    }
    // At most 532 pixels, and never past the bottom of the page.
    int nHeight = std::max(6, std::min(532, height() - kBandHeight - 2));
    // Floored to a multiple of 6 as well, e.g. a 650 px page: min(532, 590) = 532, floored to 528.
    nHeight -= nHeight % 6;
    m_pGrid->setGeometry(x, kBandHeight, nWidth, nHeight);
    // Must follow setGeometry so that the cells are worked out from the new size.
    m_pGrid->UpdateCellSize();
    return 0;
}

void CLinkWordPage::ShowGroupInfo()
{
    // The group number is shown 1-based next to the group count; with no groups a single space
    // blanks the element.
    if (m_bPageLoaded)
        m_html.SetElementText("GroupInfo", m_nGroupCount > 0
                                               ? str::Format("第%d组/共%d组", m_nGroupIndex + 1, m_nGroupCount)
                                               : std::string(" "));
}

void CLinkWordPage::DealGroup()
{
    // Before the first activation, or without a grid, nothing is dealt and the grid keeps its last
    // board.
    if (m_StepWords.empty() || !m_pGrid)
        return;
    WordInfoMap group = LinkWordGroup(m_StepWords, m_nGroupIndex);
    for (auto& [key, info] : group)
        info.strExplain = ToTraditionalChinese(MeaningText(info.strExplain));
    m_pGrid->SetWords(std::move(group));
    ShowGroupInfo();
}

LRESULT CLinkWordPage::OnScore(WPARAM, LPARAM)
{
    if (m_pGrid && m_bPageLoaded) {
        m_html.SetElementTextInt("RightCount", m_pGrid->Board().RightCount());
        m_html.SetElementTextInt("ErrorCount", m_pGrid->Board().ErrorCount());
    }
    return 0;
}

LRESULT CLinkWordPage::OnPageActivate(WPARAM, LPARAM)
{
    if (!m_pWordMainPage)
        return 0;
    LoadStepWords(*m_pWordMainPage, m_StepWords, m_rounds, -1, 0, TRUE);
    // The group count follows the number of step words, and each activation starts again at the
    // first group.
    m_nGroupCount = LinkWordGroupCount(static_cast<int>(m_StepWords.size()));
    m_nGroupIndex = 0;
    ShowLessonTitle(*m_pWordMainPage, &m_html, static_cast<int>(m_StepWords.size()));
    m_speaker.SetEnglishVoice(m_nEnglishVoice);
    DealGroup();
    return 0;
}

void CLinkWordPage::FillLoadedPage()
{
    const std::string strIni = m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : std::string();
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    // OpenVoice defaults to 1, so sound stays on unless it was saved as off; the checkbox and the
    // grid follow the saved value.
    const int bVoice = GetPrivateProfileInt(kSection, "OpenVoice", 1, strIni);
    m_html.SetElementChecked("chk_OpenVoice", bVoice ? TRUE : FALSE);
    if (m_pGrid)
        m_pGrid->m_bSound = bVoice ? 1 : 0;
    // The page may load after the activation that wrote into it.
    if (m_pWordMainPage && !m_StepWords.empty())
        ShowLessonTitle(*m_pWordMainPage, &m_html, static_cast<int>(m_StepWords.size()));
    ShowGroupInfo();
    // Now that the band answers, shows the counts of the current board.
    OnScore(0, 0);
}

LRESULT CLinkWordPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    const std::string strIni = m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : std::string();
    if (str::EqualsNoCase(strCommand, "Init")) {
        // Set before FillLoadedPage, because ShowGroupInfo and OnScore write only when it is true.
        m_bPageLoaded = true;
        FillLoadedPage();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_OpenVoice")) {
        const BOOL bChecked = m_html.IsElementChecked("chk_OpenVoice");
        WritePrivateProfileString(kSection, "OpenVoice", bChecked ? "1" : "0", strIni);
        if (m_pGrid)
            m_pGrid->m_bSound = bChecked ? 1 : 0;
    } else if (str::EqualsNoCase(strCommand, "Click_NextGroup")) {
        // Every group of the step in turn, then the first again.
        if (m_nGroupCount > 0)
            m_nGroupIndex = (m_nGroupIndex + 1) % m_nGroupCount;
        DealGroup();
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            // The main page gets the same command as WM_HTML_COMMAND with a pointer to a local
            // copy of the text.
            std::string strForward = strCommand;
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    }
    return 0;
}
