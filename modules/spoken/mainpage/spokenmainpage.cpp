/*
 * Runs the spoken module. OnInitDialog builds the two hidden child pages and fills the navigation
 * bar from the catalogue; commands from the bar or the children then arrive at OnHtmlCommand. A
 * command whose prefix names a child page shows that page, and if the child has not yet reported
 * its Init, the command waits in m_strPendingCommand until the child sends LoadSpokenSet. The
 * first LoadSpokenSet or activation restores the lesson kept in the settings file instead; this
 * may first show the needed child and return. m_bRestored, the two ready flags and
 * m_bActivateAfterRestore make sure the lesson is sent once its child is ready, with activation
 * following it.
 */
#include "modules/spoken/mainpage/spokenmainpage.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "modules/common/pagehtml.h"
#include "modules/spoken/dialog/dialogpage.h"
#include "modules/spoken/mainpage/spokencatalogue.h"
#include "modules/spoken/sentence/sentencepage.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr COLORREF kFolderColor = RGB(48, 48, 48);
constexpr COLORREF kItemColor = RGB(72, 72, 72);
const char* const kCatalogueError = "口语教材目录文件 Spoken/SpokenList.xml 无法打开，请重新安装本程序。";

}  // namespace

CSpokenMainPage::CSpokenMainPage(QWidget* pParent, ModulePageContext context)
    : Dialog(SpokenMainPageTemplate(), pParent), m_context(std::move(context))
{
    OnMessage(WM_HTML_COMMAND, &CSpokenMainPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CSpokenMainPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CSpokenMainPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CSpokenMainPage::OnSkinChanged);
    OnMessage(WM_SIZE, &CSpokenMainPage::OnSize);
}

CSpokenMainPage::~CSpokenMainPage()
{
    // m_pCurChild points into m_childPages, so it is cleared before the pages it refers to are
    // destroyed.
    m_pBar.reset();
    m_pCurChild = nullptr;
    m_childPages.clear();
}

BOOL CSpokenMainPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    CreateChildPages();
    // A repeated OnInitDialog keeps the existing bar and catalogue, as CreateChildPages keeps the
    // existing pages.
    if (m_pBar)
        return TRUE;
    m_pBar = std::make_unique<COutlookBarCtrl>();
    m_pBar->Create(QRect(), this, kBarId);
    LoadLessonTree();
    // Any selection the bar has after loading is reset to folder 0 with no book; with no selection
    // the bar is left alone.
    if (m_pBar->GetSelFolder() != -1 || m_pBar->GetSelItem() != -1) {
        m_pBar->SetSelection(0, -1);
        m_pBar->RecalcLayout();
        m_pBar->update();
    }
    return TRUE;
}

void CSpokenMainPage::CreateChildPages()
{
    if (!m_childPages.empty())
        return;
    // The order fixes the indices: 0 is the dialogue page and 1 the sentence page, which
    // SpokenChildOfCommand and IsChildReady rely on.
    m_childPages.push_back(std::make_unique<CDialogPage>(m_context, this));
    m_childPages.push_back(std::make_unique<CSentencePage>(m_context, this));
    for (auto& pPage : m_childPages) {
        pPage->Create(this);
        pPage->hide();
        // The engine answers a page only once it has been shown: each child fills its
        // page when it is first shown.
        for (CHtmlCtrl* pHtml : pPage->findChildren<CHtmlCtrl*>())
            pHtml->SetLoadCommandWhenShown(true);
    }
}

CPropertyPageEx2* CSpokenMainPage::GetChildPage(int nIndex) const
{
    // Out-of-range indices, including -1 for a command with no page prefix, give null.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_childPages.size()))
        return nullptr;
    return m_childPages[static_cast<std::size_t>(nIndex)].get();
}

void CSpokenMainPage::LoadLessonTree()
{
    std::string bytes;
    // The folder is joined without a separator, so strAppFolder must end in one.
    if (!ReadWholeFile(m_context.strAppFolder + "Spoken/SpokenList.xml", bytes)) {
        // Told when the learner first opens the page, not while the program starts.
        m_bCatalogueMissing = true;
        return;
    }
    // A folder's entry comes before its books in file order, so each AddItem finds its folder
    // already added.
    for (const SpokenCatalogueEntry& entry : ParseSpokenCatalogue(bytes)) {
        if (entry.bFolder)
            m_pBar->AddFolder(entry.nFolder, entry.strCaption, kFolderColor);
        else
            m_pBar->AddItem(entry.nFolder, entry.nItem, entry.strCaption, entry.strKey, kItemColor, 400);
    }
}

bool CSpokenMainPage::IsChildReady(int nIndex) const
{
    // Any index other than 0 or 1, such as -1, counts as not ready.
    return nIndex == 0 ? m_bDialogPageReady : nIndex == 1 && m_bSentencePageReady;
}

void CSpokenMainPage::RestoreLastSelection()
{
    const SpokenSelection selection = ReadSpokenSelection(m_context.strIniPath);
    // A folder and a book are needed to open anything; the type and lesson may be empty.
    if (selection.strDir.empty() || selection.strBook.empty()) {
        // Nothing to restore: the book the learner clicks opens once its page is there.
        m_bRestored = true;
        return;
    }
    std::string strCommand = SpokenOpenCommand(selection);
    // The command starts with "Dialog:" or "Sentence:", so nChild is 0 or 1 here.
    const int nChild = SpokenChildOfCommand(strCommand);
    // A child page loads its HTML page only when first shown: show the one this lesson
    // needs, and restore when it reports that its page is there.
    if (!IsChildReady(nChild)) {
        // m_bRestored stays false, so the child's LoadSpokenSet after its Init calls this again
        // and reaches the code below.
        ShowChildPage(nChild);
        return;
    }
    m_bRestored = true;
    if (m_pBar)
        SelectBookInBar(SpokenFolderOf(selection), selection.strBook);
    // The command goes through this page's own OnHtmlCommand, which shows the child and forwards
    // the command with lParam 1.
    SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 1);
    // The activation held back in OnPageActivate is delivered now that the lesson is open.
    if (m_bActivateAfterRestore && m_pCurChild) {
        m_bActivateAfterRestore = false;
        m_pCurChild->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    }
}

void CSpokenMainPage::SelectBookInBar(int nFolder, const std::string& strBook)
{
    // The bar keeps its captions as shown, in Traditional Chinese when the interface is.
    const std::string strCaption = ToTraditionalChinese(strBook);
    const auto itFolder = m_pBar->Items().find(nFolder);
    if (itFolder == m_pBar->Items().end())
        return;
    for (const auto& [nItem, item] : itFolder->second) {
        // The first book in the folder's item order whose caption matches wins.
        if (str::EqualsNoCase(item.strCaption, strCaption)) {
            m_pBar->SetSelection(nFolder, nItem);
            m_pBar->RecalcLayout();
            m_pBar->update();
            return;
        }
    }
}

QRect CSpokenMainPage::GetChildRect() const
{
    const QWidget* pMain = parentWidget() ? parentWidget()->window() : nullptr;
    // The child starts at the bar's right edge. A negative width is clamped to 0; for example, a
    // 600-pixel page that is not maximized gives 430.
    const int nWidth = width() - (pMain && pMain->isMaximized() ? 169 : 170);
    return QRect(kBarWidth, 0, std::max(0, nWidth), height());
}

void CSpokenMainPage::ShowChildPage(int nIndex)
{
    // Nothing happens for an unknown index or the current child, so repeated commands for the same
    // page neither re-place nor deactivate it.
    if (!GetChildPage(nIndex) || nIndex == m_nCurChild)
        return;
    if (Window* pMain = GetParent())
        pMain->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
    m_nCurChild = nIndex;
    for (int i = 0; i < static_cast<int>(m_childPages.size()); ++i) {
        CPropertyPageEx2* pPage = GetChildPage(i);
        if (i == nIndex) {
            pPage->setGeometry(GetChildRect());
            pPage->raise();
            pPage->show();
            m_pCurChild = pPage;
        } else {
            pPage->hide();
            // Every page that is not shown is deactivated; the sentence page, for one, stops its
            // speech then.
            pPage->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
        }
    }
}

LRESULT CSpokenMainPage::OnHtmlCommand(WPARAM wParam, LPARAM lParam)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    if (str::EqualsNoCase(*pCommand, "LoadSpokenSet")) {
        // The first LoadSpokenSet restores. A later one, from a child that has just loaded,
        // releases a held command only if that command is for a ready child.
        if (!m_bRestored)
            RestoreLastSelection();
        else if (!m_strPendingCommand.empty() && IsChildReady(SpokenChildOfCommand(m_strPendingCommand)))
            SendPendingCommand();
        return 0;
    }
    ScopedWaitCursor wait;
    const int nChild = SpokenChildOfCommand(*pCommand);
    if (nChild >= 0) {
        // A lesson the learner opens before the last one was restored replaces it.
        m_bRestored = true;
        ShowChildPage(nChild);
    }
    // A command with no page prefix (-1) is never held: it goes straight to the current child, or
    // is dropped while there is none.
    if (nChild >= 0 && !IsChildReady(nChild)) {
        // The child's page loads now that it is shown; the command follows its "Init".
        m_strPendingCommand = *pCommand;
        m_nPendingParam = lParam;
        return 0;
    }
    if (m_pCurChild) {
        std::string strCommand = *pCommand;
        m_pCurChild->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), lParam);
    }
    return 0;
}

void CSpokenMainPage::SendPendingCommand()
{
    std::string strCommand;
    // Emptying the slot before resending keeps a later LoadSpokenSet from sending the same command
    // again. The resent command now finds its child ready and is forwarded with the lParam it came
    // with.
    strCommand.swap(m_strPendingCommand);
    SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), m_nPendingParam);
    // The page was shown before any lesson was open: the child takes the activation
    // it was kept from, as after a restore.
    if (m_bActivateAfterRestore && m_pCurChild) {
        m_bActivateAfterRestore = false;
        m_pCurChild->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    }
}

LRESULT CSpokenMainPage::OnPageActivate(WPARAM, LPARAM)
{
    // The missing catalogue is reported once, on the first activation after loading failed.
    if (m_bCatalogueMissing) {
        m_bCatalogueMissing = false;
        MessageBox(this, kCatalogueError, "提示信息", MB_OK | MB_ICONSTOP);
    }
    if (!m_bRestored) {
        // Remembered so the child is activated once the lesson opens. When there is nothing to
        // restore, the activation waits for the first pending command instead.
        m_bActivateAfterRestore = true;
        RestoreLastSelection();
        return 0;
    }
    if (m_pCurChild)
        m_pCurChild->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    return 0;
}

LRESULT CSpokenMainPage::OnPageDeactivate(WPARAM, LPARAM)
{
    // Leaving the page cancels a held activation; every child is deactivated, shown or not.
    m_bActivateAfterRestore = false;
    for (auto& pPage : m_childPages)
        pPage->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    return 0;
}

LRESULT CSpokenMainPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_pBar)
        m_pBar->update();
    for (auto& pPage : m_childPages)
        pPage->SendMessage(WM_SKIN_CHANGED, 0, 0);
    return 0;
}

LRESULT CSpokenMainPage::OnSize(WPARAM, LPARAM)
{
    if (m_pBar)
        m_pBar->setGeometry(0, 0, kBarWidth, std::max(height(), 1));
    if (m_pCurChild)
        m_pCurChild->setGeometry(GetChildRect());
    return 0;
}

void CSpokenMainPage::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRefToQColor(GetSkinSettings().crPageBK));
}

BOOL CSpokenMainPage::PreTranslateMessage(MSG* pMsg)
{
    // F1 does the same as on the child pages.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        if (Window* pMain = GetParent())
            pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
        return TRUE;
    }
    return Dialog::PreTranslateMessage(pMsg);
}
