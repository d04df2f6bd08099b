/*
 * Drives the MP3 export sub-page. The HTML view loaded in OnInitDialog reports back through
 * WM_HTML_COMMAND, and its "Init" command marks the page loaded, applies the skin and runs any
 * fill that an earlier activation put off. FillPage takes the lesson's words from ListLessonWords
 * into m_words, and ShowWordTable writes them as a table whose boxes are numbered by row. Clicks
 * on the known-word or shuffle options store the option and refill the list, and a row click
 * speaks its word. The export button gathers the ticked rows and hands them, with the lesson name,
 * to RunExportDialog.
 */
#include "words/export/wordexportmp3page.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/lessonwordlist.h"
#include "words/export/wordexportmp3dlg.h"
#include "words/export/wordlisthtml.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"

namespace {

constexpr const char* kSection = "WordExportMp3";
// Position of this page among the word main page's sub-pages; a skin change redraws the table only
// while this page is the current one.
constexpr int kSubPageIndex = 11;

}  // namespace

CWordExportMp3Page::CWordExportMp3Page(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_SIZE, &CWordExportMp3Page::OnSize);
    OnMessage(WM_HTML_COMMAND, &CWordExportMp3Page::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordExportMp3Page::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, &CWordExportMp3Page::OnSkinChanged);
}

CWordExportMp3Page::~CWordExportMp3Page() = default;

BOOL CWordExportMp3Page::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordExportMp3.html"), "Init");
    return TRUE;
}

LRESULT CWordExportMp3Page::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
    return 0;
}

void CWordExportMp3Page::ApplyPageStyle()
{
    const SkinSettings& skin = GetSkinSettings();
    m_html.SetBgColor(skin.crPageBK);
    m_html.ExecFunc("ApplySkinColors",
                    {ColorToHtml(skin.crTitleBK), ColorToHtml(skin.crButtonBK), ColorToHtml(skin.crPageBK)}, nullptr);
    // The page's own GB2Big5 function runs only when the module's context is in traditional mode.
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
}

LRESULT CWordExportMp3Page::OnPageActivate(WPARAM, LPARAM)
{
    FillPage();
    return 0;
}

LRESULT CWordExportMp3Page::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_pWordMainPage && m_pWordMainPage->GetCurIndex() == kSubPageIndex)
        ShowWordTable();
    return 0;
}

void CWordExportMp3Page::FillPage()
{
    // Until the HTML page has sent "Init" its elements cannot be filled, so the request is
    // remembered and replayed by OnHtmlCommand.
    if (!m_bPageLoaded || !m_pWordMainPage) {
        m_bFillPending = true;
        return;
    }
    m_bFillPending = false;
    m_words = ListLessonWords(*m_pWordMainPage, m_html, kSection);
    ShowWordTable();
}

void CWordExportMp3Page::ShowWordTable()
{
    if (!m_bPageLoaded)
        return;
    const SkinSettings& skin = GetSkinSettings();
    WordListStyle style;
    style.strPageColor = ColorToHtml(skin.crPageBK);
    style.strHighlightColor = ColorToHtml(skin.crButtonBK);
    m_html.SetElementHtmlW("WordList", BuildWordListHtml(m_words, WordListColumns(), style));
    m_html.m_bAllowMouseMove = TRUE;
}

WordInfoMap CWordExportMp3Page::CollectExportWords()
{
    // Read once for the whole loop: while known words are listed, their ticked boxes are still
    // left out of the export.
    const bool bKnownListed = m_html.IsElementChecked("chk_KnewWord") != FALSE;
    CKnewWordStore* pKnown = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr;
    WordInfoMap taken;
    int i = 0;
    for (const auto& [key, info] : m_words) {
        // The counter advances before the known-word skip, so it stays the row number that
        // BuildWordListHtml put in each box id; the third word is always checked through
        // chk_ExportType3.
        ++i;
        if (bKnownListed && pKnown && pKnown->IsKnown(info.strWord))
            continue;
        if (m_html.IsElementChecked(str::Format("chk_ExportType%d", i)))
            taken.emplace(static_cast<int>(taken.size()) + 1, info);
    }
    return taken;
}

void CWordExportMp3Page::RunExportDialog(const WordInfoMap& words, const std::string& strTitle)
{
    const WordModuleContext* pContext = m_pWordMainPage ? &m_pWordMainPage->Context() : nullptr;
    RunWordExportMp3Dlg(words, strTitle, pContext ? pContext->pSpeech : nullptr,
                        pContext ? pContext->pMainDict : nullptr, nullptr);
}

LRESULT CWordExportMp3Page::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    if (str::EqualsNoCase(strCommand, "Init")) {
        m_bPageLoaded = true;
        ApplyPageStyle();
        if (m_bFillPending)
            FillPage();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_KnewWord")) {
        WriteListOption(m_html, kSection, "IncludeKnewWord", "chk_KnewWord");
        FillPage();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_RandomShow")) {
        WriteListOption(m_html, kSection, "RandomShow", "chk_RandomShow");
        FillPage();
    } else if (str::EqualsNoCase(str::Left(strCommand, 13), "Click_Speech:")) {
        SpeakListWord(m_pWordMainPage, strCommand);
    } else if (str::EqualsNoCase(strCommand, "Click_ExportMp3")) {
        if (m_pWordMainPage)
            RunExportDialog(CollectExportWords(), m_pWordMainPage->m_strLesson);
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            // The command goes on to the main page as a pointer to this local copy, which is valid
            // only while the call runs.
            std::string strForward = strCommand;
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    }
    return 0;
}
