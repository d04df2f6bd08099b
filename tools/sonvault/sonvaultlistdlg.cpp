/*
 * Shows the lessons of one category. On opening, the dialog scans the category's download folder
 * for installed lessons and fetches <id>.xml from the list server into the module's Data folder.
 * It then parses the file into m_mapLessons and fills a three-column grid whose row 0 is the
 * header. A search refills the grid from the map, and OK gathers the ticked rows and runs the
 * download dialog. Each WM_PAGES_NOTIFY names an installed grid row: the row and its map entry are
 * removed, the installed record and the report are written, and the main window is told.
 */
#include "tools/sonvault/sonvaultlistdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "resources/sonvault/sonvaultdialogs.h"
#include "tools/sonvault/categorylist.h"
#include "tools/sonvault/downloadlessondlg.h"
#include "tools/sonvault/lessoninstall.h"
#include "tools/sonvault/sonvaultapp.h"
#include "uikit/controls/folderutil.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <utility>

namespace {

constexpr int ID_QUERY = 62;

// One lesson row: the name with the archive's address, the date, the type.
void BuildLessonZipUrl(CListGridCtrl& grid, const LessonRecord& lesson, const std::string& strBase)
{
    // AddRow gives the new row count.
    const int nRow = grid.AddRow() - 1;
    grid.SetItemText(nRow, 1, lesson.strName);
    // Column 1 keeps the archive address and column 0 keeps the type as text;
    // DownloadTickedLessons and OnLessonInstalled read these back.
    grid.SetCellData(nRow, 1, BuildLessonZipAddress(strBase, lesson));
    grid.SetItemText(nRow, 2, FormatLessonDate(lesson.strDate));
    grid.SetCellData(nRow, 0, str::Format("%d", lesson.nType));
}

}  // namespace

void FillLessonGrid(CListGridCtrl& grid, const LessonMap& lessons, const std::string& strQuery,
                    const std::string& strBase)
{
    // Redraw stays off while the rows are replaced, and the scroll bars are then reset to fit the
    // new row count.
    grid.SetRedraw(FALSE);
    grid.DeleteAllRows();
    for (const auto& [strKey, lesson] : lessons)
        if (LessonNameMatches(lesson.strName, strQuery))
            BuildLessonZipUrl(grid, lesson, strBase);
    grid.SetRedraw(TRUE);
    grid.ResetScrollBars();
    grid.update();
}

CSonvaultListDlg::CSonvaultListDlg(CSonvaultApp& app, QWidget* pParent)
    : CSkinDialog(LessonListTemplate(), pParent), m_app(app)
{
    m_bShowOK = true;
    m_bOKEndsDialog = false;
    SetOKButtonText("下载选中");
    SetCancelButtonText("退出");
    OnMessage(WM_SKIN_BUTTON, &CSonvaultListDlg::OnSkinButton);
    // WM_PAGES_NOTIFY goes to OnLessonInstalled, which reads its wParam as a grid row.
    OnMessage(WM_PAGES_NOTIFY, &CSonvaultListDlg::OnLessonInstalled);
}

void CSonvaultListDlg::SetCategory(const std::string& strId, const std::string& strName)
{
    m_strCategoryId = strId;
    m_strCategoryName = strName;
}

std::string CSonvaultListDlg::LessonListPath() const
{
    return m_app.m_strAppFolder + m_app.m_program.pszModuleFolder + "/Data/" + m_strCategoryId + ".xml";
}

BOOL CSonvaultListDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The template's controls reach its bottom edge: the band of buttons goes below them.
    resize(width(), height() + m_nBottomHeight);
    CreateSkinButtons();
    ScaleForDpi();

    // The query button spans from 2 to 49 pixels right of the search edit and stands a little
    // taller than the edit.
    const QRect rcEdit = GetDlgItem(IDC_LESSON_QUERY)->widget()->geometry();
    auto pQuery = std::make_unique<CImageButton>(GetSafeHwnd(), ID_QUERY, rcEdit.right() + 2, rcEdit.top() - 1,
                                                 rcEdit.right() + 49, rcEdit.bottom() + 2, ToTraditionalChinese("查询"));
    pQuery->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
    AddControl(std::move(pQuery));

    // The grid is created once and stays hidden behind the loading page until OnDownloadFinished
    // shows it.
    if (!m_pGrid) {
        // The place reaches the dialog's right edge; the grid keeps clear of the frame.
        QRect rcPlace = GetDlgItem(IDC_VAULT_PAGE)->widget()->geometry();
        // In a dialog 600 pixels wide, the grid's right edge is held at 595 at most.
        rcPlace.setRight(std::min(rcPlace.right(), width() - 5));
        m_pGrid = new CListGridCtrl(3);
        m_pGrid->Create(this, rcPlace);
        m_pGrid->SetItemText(0, 0, "选中", TRUE);
        m_pGrid->SetItemText(0, 1, "名称", TRUE);
        m_pGrid->SetItemText(0, 2, "日期", TRUE);
        // Column 0 holds the check boxes that DownloadTickedLessons reads.
        m_pGrid->SetCheckColumn(0);
        m_pGrid->SetColumnWidth(0, 36);
        m_pGrid->SetColumnWidth(1, 380);
        m_pGrid->SetColumnWidth(2, 80);
        m_pGrid->hide();
    }

    // The folder name is derived from the converted name, and ScanInstalledLessons,
    // DownloadTickedLessons and the report all use that folder.
    m_strCategoryName = ToTraditionalChinese(m_strCategoryName);
    m_strCategoryFolder = CategoryFolderName(m_strCategoryName);
    // Installed lessons are scanned before any list is parsed, because the parser is given the
    // scan's result.
    ScanInstalledLessons();

    if (IsSafeCategoryId(m_strCategoryId)) {
        AddDownload(str::Format("%s/lesson/data/%s.xml", LessonListServerAddress(m_app.m_strIniPath).c_str(),
                                m_strCategoryId.c_str()),
                    LessonListPath(), 0);
        m_bListRequested = true;
        StartNextDownload();
    }
    m_html.CreateFromControl(this, IDC_VAULT_PAGE, nullptr, TRUE);
    m_html.LoadPage(m_app.m_strAppFolder + "Skin/Common/loading.html", "Init");
    // When no download is running, the grid is filled at once from whatever list file there is.
    if (!IsDownloading())
        OnDownloadFinished();
    return TRUE;
}

void CSonvaultListDlg::ScanInstalledLessons()
{
    m_mapInstalled.clear();
    // An empty folder name means the category has no folder, so no lesson counts as installed.
    if (m_strCategoryFolder.empty())
        return;
    const std::string strFolder = m_app.m_strDownloadRoot + m_strCategoryFolder + "/";
    if (m_app.m_program.kind == VaultKind::Pagevault) {
        CXmlDoc doc;
        if (!FileExists(strFolder + "Default.lst"))
            return;
        doc.Load(strFolder + "Default.lst");
        while (doc.FindElement("I"))
            m_mapInstalled[doc.GetAttribute("F")] = doc.GetAttribute("N");
        return;
    }
    std::vector<std::string> files;
    CFolderUtil().ListFiles(".mp3", strFolder, files, true);
    for (const std::string& strPath : files) {
        // Paths too short to hold the folder plus ".mp3" are skipped, which keeps the substr below
        // in range; files under any _HistoryData folder are skipped too.
        if (strPath.size() < strFolder.size() + 4 || str::Find(strPath, "/_HistoryData/") >= 0)
            continue;
        // The key is the path below the category folder without its 4-character extension, so
        // "<folder>A1/x.mp3" gives "A1/x"; the value is the full path.
        m_mapInstalled[strPath.substr(strFolder.size(), strPath.size() - strFolder.size() - 4)] = strPath;
    }
}

void CSonvaultListDlg::OnDownloadFinished()
{
    ParseLessonListXml();
    ShowAllLessons();
    m_pGrid->show();
    m_html.HideCtrl();
    // A list kept from an earlier visit may still fill the grid; the learner is told
    // all the same that this one could not be fetched.
    if (std::exchange(m_bListRequested, false) && IsServerUnreachable(m_threadParam.outcome))
        ShowMessageBox(LessonServerUnreachableText(m_app.m_strIniPath, true), MB_ICONSTOP);
}

void CSonvaultListDlg::ParseLessonListXml()
{
    std::string strText;
    std::string strResult;
    int nFlags = 0;
    // The map is cleared first, so an unsafe id or an unreadable file leaves no lessons and a
    // count of 0.
    m_mapLessons.clear();
    if (IsSafeCategoryId(m_strCategoryId) && CXmlDoc::ReadTextFile(LessonListPath(), strText, strResult, nFlags))
        ParseLessonListText(strText, m_app.m_program, m_strCategoryId, m_mapInstalled, m_mapLessons);
    UpdateLessonCount();
}

void CSonvaultListDlg::ShowAllLessons()
{
    Search(std::string());
}

void CSonvaultListDlg::Search(const std::string& strQuery)
{
    FillLessonGrid(*m_pGrid, m_mapLessons, strQuery, LessonServerAddress(m_app.m_strIniPath));
}

void CSonvaultListDlg::UpdateLessonCount()
{
    SetDlgItemText(IDC_LESSON_COUNT, ToTraditionalChinese(str::Format("教材总数:%d", int(m_mapLessons.size()))));
}

LRESULT CSonvaultListDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // The query is the search edit's current text; an empty query gives the same result as
    // ShowAllLessons.
    if (wParam == ID_QUERY)
        Search(GetDlgItemText(IDC_LESSON_QUERY));
    else if (wParam == ID_OK)
        DownloadTickedLessons();
    return 0;
}

BOOL CSonvaultListDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and F1 are always consumed and never reach the base class. F1 asks the main skin
    // window for help, and Enter runs the query only while the search edit has focus.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_F1)) {
        QWidget* pEdit = GetDlgItem(IDC_LESSON_QUERY)->widget();
        if (pMsg->wParam == VK_F1)
            ::SendMessage(GetSkinSettings().hMainWnd, WM_SKIN_BUTTON, ID_HELP, 0);
        else if (pEdit && pEdit->hasFocus())
            SendMessage(WM_SKIN_BUTTON, ID_QUERY, 0);
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CSonvaultListDlg::DownloadTickedLessons()
{
    std::map<int, LessonDownloadEntry> entries;
    // Rows are walked from the last one up to row 1, skipping the header, and entries are numbered
    // 0, 1, … in that order: with rows 2 and 5 ticked, row 5 is entry 0 and row 2 is entry 1.
    for (int nRow = m_pGrid->GetRowCount() - 1; nRow >= 1; --nRow) {
        if (!m_pGrid->GetCheck(nRow, 0))
            continue;
        const int nNumber = static_cast<int>(entries.size());
        // Each entry carries its grid row, which is the row number OnLessonInstalled expects in
        // wParam.
        entries[nNumber] = {nRow, str::ToInt(m_pGrid->GetCellData(nRow, 0)), m_pGrid->GetCellData(nRow, 1),
                            m_pGrid->GetItemText(nRow, 1)};
    }
    if (entries.empty()) {
        ShowMessageBox("请选择您要下载的课程！", MB_ICONEXCLAMATION);
        return;
    }
    if (m_strCategoryFolder.empty()) {
        ShowMessageBox("这个教材分类的名称不能用作文件夹名，无法下载。", MB_ICONEXCLAMATION);
        return;
    }
    CDownloadLessonDlg dlg(m_app, this);
    // The download dialog is given the category's folder name, not its display name.
    dlg.m_strCategoryName = m_strCategoryFolder;
    dlg.m_mapEntries = std::move(entries);
    dlg.m_nWatchdogTicks = m_nWatchdogTicks;
    dlg.DoModal();
}

LRESULT CSonvaultListDlg::OnLessonInstalled(WPARAM wParam, LPARAM)
{
    const int nRow = static_cast<int>(wParam);
    // Row 0 is the header, so only rows from 1 to the last lesson row are accepted, and any other
    // wParam is ignored.
    if (nRow < 1 || nRow >= m_pGrid->GetRowCount())
        return 0;
    const std::string strName = m_pGrid->GetItemText(nRow, 1);
    std::string strDate;
    std::string strCode;
    // The row's archive address yields its date and code; if the address does not split, the row
    // stays in place.
    if (!SplitLessonZipAddress(m_pGrid->GetCellData(nRow, 1), strDate, strCode))
        return 0;
    const bool bReading = m_app.m_program.kind == VaultKind::Pagevault;
    // With date part D and code C, a reading program's file is "DC.rls" and the audio program's is
    // "DC".
    const std::string strFile = strDate + strCode + (bReading ? ".rls" : "");
    // Removed under the key it was listed under, in every category.
    m_mapLessons.erase(LessonMapKey(m_strCategoryId, strDate + strCode));
    m_pGrid->DeleteRow(nRow);
    m_pGrid->update();
    if (bReading)
        InsertDefaultListEntry(m_app.m_strDownloadRoot + m_strCategoryFolder + "/Default.lst", strFile, strName);
    UpdateLessonCount();
    WriteLessonReport(m_app.m_strIniPath, m_app.m_program.pszName, m_strCategoryFolder, strName, strFile);
    // The lParam is the program's nReportLParam: 1 for the audio program and 0 for the reading
    // one.
    m_app.NotifyMainWindow(0, m_app.m_program.nReportLParam);
    return 0;
}
