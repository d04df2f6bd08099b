/*
 * Runs the category window. It shows an HTML page of category pictures built from the module's
 * Download.lst. Its OK button fetches a fresh list package from the lesson server, and when
 * bOpenFolderButton is set, another button opens the download root. The page load carries "Init"
 * back through OnHtmlCommand, which fills the page, and a click on a picture arrives as
 * "Type_<id>" and opens that category's lesson list as a modal child. After an update, the hidden
 * categories are restored, the page is rebuilt and the main window is notified.
 */
#include "tools/sonvault/sonvaultdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "resources/sonvault/sonvaultdialogs.h"
#include "tools/sonvault/categorylist.h"
#include "tools/sonvault/sonvaultapp.h"
#include "tools/sonvault/sonvaultlistdlg.h"
#include "uikit/controls/folderutil.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr int ID_OPEN_FOLDER = 200;

const DlgTemplate& CategoryTemplate(const CSonvaultApp& app)
{
    // Pagevault gets its own dialog layout, and every other kind uses the Sonvault one.
    return app.m_program.kind == VaultKind::Pagevault ? PagevaultTemplate() : SonvaultTemplate();
}

}  // namespace

CSonvaultDlg::CSonvaultDlg(CSonvaultApp& app, QWidget* pParent)
    : CSkinDialog(CategoryTemplate(app), pParent), m_app(app)
{
    m_bShowOK = true;
    // OK leaves the window open, so "更新列表" can refresh the list any number of times; only Cancel
    // closes it.
    m_bOKEndsDialog = false;
    SetOKButtonText("更新列表");
    SetCancelButtonText("退出");
    OnMessage(WM_SKIN_BUTTON, &CSonvaultDlg::OnSkinButton);
    OnMessage(WM_HTML_COMMAND, &CSonvaultDlg::OnHtmlCommand);
    // The list dialog saves each category's lesson list XML in this Data folder, so the folder has
    // to exist before one is opened.
    CFolderUtil().CreateFolder(m_app.m_strAppFolder + m_app.m_program.pszModuleFolder + "/Data", FALSE);
}

std::string CSonvaultDlg::CategoryListPath() const
{
    return m_app.m_strAppFolder + m_app.m_program.pszModuleFolder + "/Download.lst";
}

BOOL CSonvaultDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The template's controls reach its bottom edge: the band of buttons goes below them.
    resize(width(), height() + m_nBottomHeight);
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_VAULT_PAGE, nullptr, TRUE);
    // The "Init" passed with the page comes back through OnHtmlCommand, which colours the page and
    // builds the category body.
    m_html.LoadPage(MakeResUrl(m_app.m_program.pszCategoryPage), "Init");
    if (m_app.m_program.bOpenFolderButton) {
        const int h = height();
        // The button sits in the bottom band, 12 pixels from the left, and its vertical position
        // comes from the height after the resize above.
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), ID_OPEN_FOLDER, 12, h - 26, 92, h - 4,
                                                      ToTraditionalChinese("打开下载目录"));
        pButton->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
        AddControl(std::move(pButton));
    }
    return TRUE;
}

LRESULT CSonvaultDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (wParam == ID_OK) {
        UpdateCategoryList();
    } else if (wParam == ID_OPEN_FOLDER && m_app.m_program.bOpenFolderButton) {
        // Nothing opens while the download root does not exist.
        if (FolderExists(m_app.m_strDownloadRoot))
            QDesktopServices::openUrl(QUrl::fromLocalFile(GbkToQString(m_app.m_strDownloadRoot)));
    }
    return 0;
}

LRESULT CSonvaultDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command text; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    if (str::EqualsNoCase(*pCommand, "Init")) {
        m_html.SetBgColor(GetSkinSettings().crPageBK);
        BuildCategoryPage();
    }
    else if (str::EqualsNoCase(str::Left(*pCommand, 5), "Type_"))
        OpenCategory(pCommand->substr(5));
    return 0;
}

void CSonvaultDlg::OpenCategory(const std::string& strId)
{
    // Only the categories on the page can be opened.
    const auto it = m_mapNames.find(strId);
    // BuildCategoryPageHtml fills m_mapNames, so an id that did not come from the current page is
    // refused.
    if (!IsSafeCategoryId(strId) || it == m_mapNames.end())
        return;
    CSonvaultListDlg dlg(m_app, this);
    dlg.SetCategory(strId, it->second);
    dlg.DoModal();
}

void CSonvaultDlg::UpdateCategoryList()
{
    // A second click while the package is still downloading is ignored.
    if (IsDownloading())
        return;
    // The hidden categories are saved before the package overwrites Download.lst, and
    // OnDownloadFinished puts them back.
    m_mapDisabled = ReadDisabledTypes(CategoryListPath());
    m_queue.clear();
    AddDownload(LessonServerAddress(m_app.m_strIniPath) + m_app.m_program.pszListArchive,
                m_app.m_strAppFolder + m_app.m_program.pszModuleFolder, 1);
    StartNextDownload();
}

void CSonvaultDlg::OnDownloadFinished()
{
    RestoreDisabledTypes(CategoryListPath(), m_mapDisabled);
    BuildCategoryPage();
    // The main window is told after every finished update, whether or not the server answered.
    m_app.NotifyMainWindow(0, 0);
    if (IsServerUnreachable(m_threadParam.outcome))
        ShowMessageBox(LessonServerUnreachableText(m_app.m_strIniPath, false), MB_ICONSTOP);
}

void CSonvaultDlg::BuildCategoryPage()
{
    const std::vector<CategoryEntry> categories = LoadCategoryList(CategoryListPath());
    const std::string strPictureFolder = m_app.m_strAppFolder + m_app.m_program.pszPictureFolder + "/";
    // The picture folder becomes a fully encoded file URL and then GBK, so folder names with
    // spaces or Chinese characters survive in the page.
    const QUrl pictures = QUrl::fromLocalFile(GbkToQString(strPictureFolder));
    const std::string strHtml = BuildCategoryPageHtml(
        categories, QStringToGbk(pictures.toString(QUrl::FullyEncoded)), m_app.m_program.nCategoriesPerRow, m_mapNames,
        [&](const std::string& strId) { return FileExists(strPictureFolder + strId + ".gif"); });
    // A list that cannot be read leaves the page as it is.
    if (FileExists(CategoryListPath()))
        m_html.SetBodyHtml(ToTraditionalChinese(strHtml), FALSE);
}
