/*
 * Shared behaviour of the spoken page's two child pages. CreateHtml finds the CSpokenMainPage
 * parent and loads a program page into the view. OnHtmlCommand turns the page's "Init" into OnInit
 * and passes every later command to the subclass's OnPageCommand, but only once m_bPageLoaded is
 * set. OnInit localizes and colours the page, lets the subclass mark itself ready, then sends
 * "LoadSpokenSet" to the parent so it can restore or replay a lesson. ReadSelection splits a
 * lesson command into the folder, type, book and lesson fields that the subclasses render and
 * save.
 */
#include "modules/spoken/mainpage/spokenchildpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "modules/common/pagehtml.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinsettings.h"

#include <algorithm>

CSpokenChildPage::CSpokenChildPage(const DlgTemplate& tmpl, const ModulePageContext& context, int nRightMargin,
                                   QWidget* pParent)
    : CPropertyPageEx2(tmpl, pParent), m_context(context), m_nRightMargin(nRightMargin)
{
    OnMessage(WM_SIZE, &CSpokenChildPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CSpokenChildPage::OnHtmlCommand);
}

LRESULT CSpokenChildPage::OnHtmlCommand(WPARAM wParam, LPARAM lParam)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string strCommand = *pCommand;
    // "Init" is handled before the page counts as loaded, since it is what sets m_bPageLoaded; any
    // other command that arrives earlier is dropped.
    if (str::EqualsNoCase(strCommand, "Init"))
        OnInit();
    else if (m_bPageLoaded)
        OnPageCommand(strCommand, lParam);
    return 0;
}

void CSpokenChildPage::OnInit()
{
    // Set first, so that the lesson command the parent sends back while handling LoadSpokenSet
    // below already reaches OnPageCommand.
    m_bPageLoaded = true;
    LocalizePage(m_html, m_context.bTraditional != FALSE);
    const SkinSettings& skin = GetSkinSettings();
    m_html.ExecFunc("ApplySkinColors",
                    {ColorToHtml(skin.crTitleBK), ColorToHtml(skin.crButtonBK), ColorToHtml(skin.crPageBK)}, nullptr);
    // OnPageLoaded must come before LoadSpokenSet: the subclasses mark themselves ready there, and
    // the parent's IsChildReady decides on that flag whether to send the lesson now or keep
    // waiting.
    OnPageLoaded();
    if (m_pParent) {
        std::string strReady = "LoadSpokenSet";
        m_pParent->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strReady), 0);
    }
}

void CSpokenChildPage::ReadSelection(const std::string& strCommand)
{
    // For "Sentence:Dir:Type:Book:Lesson", field 1 is Dir and field 4 is Lesson; field 0, the
    // prefix, is not stored.
    m_strDir = GetSubString(":", strCommand, 1);
    m_strType = GetSubString(":", strCommand, 2);
    m_strBook = GetSubString(":", strCommand, 3);
    m_strLesson = GetSubString(":", strCommand, 4);
    // Only folder and book locate the lesson file; the lesson name does not enter the path.
    m_lessonFile.SetPath(m_strDir, m_strBook);
}

void CSpokenChildPage::CreateHtml(const char* pszPage)
{
    // Null when the parent is not a CSpokenMainPage; then MainWindow is null too, and OnInit sends
    // no LoadSpokenSet.
    m_pParent = dynamic_cast<CSpokenMainPage*>(parentWidget());
    m_html.CreateFromControl(this, IDC_SPOKEN_HTML, MainWindow(), FALSE);
    m_html.LoadPage(MakeResUrl(pszPage), "Init");
}

Window* CSpokenChildPage::MainWindow() const
{
    return m_pParent ? m_pParent->GetParent() : nullptr;
}

BOOL CSpokenChildPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // F1 goes to the main window as skin button 7 and is consumed here, like Enter and Esc
        // below.
        if (pMsg->wParam == VK_F1) {
            if (Window* pMain = MainWindow())
                pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

LRESULT CSpokenChildPage::OnSize(WPARAM, LPARAM)
{
    // No parent dialog means CreateHtml has not run yet. Sizes are clamped to 1, so a page
    // narrower than the margin still gets a valid geometry; for example, width 500 with margin 1
    // gives a 499-pixel view.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, width() - m_nRightMargin), std::max(1, height()));
    return 0;
}
