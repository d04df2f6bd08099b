/*
 * Downloads and installs the lessons in m_mapEntries one at a time, reading m_mapEntries[m_nIndex]
 * as m_nIndex walks from 0 to size-1. The status page's "DownloadStatus" command starts the first
 * lesson. StartLessonDownload then bumps m_nGeneration and queues the archive as item 0, and
 * StartTransfer runs it. OnDownloadFinished installs the lesson, and AdvanceLesson moves on until
 * the last lesson closes the dialog with IDOK. A once-a-second watchdog counts ticks without a new
 * transfer status text and gives the transfer up past m_nWatchdogTicks. The generation counters
 * then turn that abandoned transfer's late completion into the start of the waiting lesson.
 */
#include "tools/sonvault/downloadlessondlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "common/zip/zipextractor.h"
#include "platform/strutil.h"
#include "resources/sonvault/sonvaultdialogs.h"
#include "tools/sonvault/lessoninstall.h"
#include "tools/sonvault/lessonlist.h"
#include "tools/sonvault/sonvaultapp.h"
#include "uikit/controls/folderutil.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"

#include <QTimer>

// When GetTempFolder() is empty the unpack folder stays empty instead of becoming a bare relative
// name, and StartLessonDownload then fails every lesson.
CDownloadLessonDlg::CDownloadLessonDlg(CSonvaultApp& app, Window* pListDlg)
    : CSkinDialog(DownloadLessonTemplate(app.m_program.kind == VaultKind::Pagevault), pListDlg),
      m_app(app),
      m_pListDlg(pListDlg),
      m_strUnpackFolder(GetTempFolder().empty() ? std::string() : GetTempFolder() + app.m_program.pszUnpackFolder)
{
    OnMessage(WM_HTML_COMMAND, &CDownloadLessonDlg::OnHtmlCommand);
    OnMessage(WM_TIMER, &CDownloadLessonDlg::OnTimer);
    CreateFolderLevels(m_strUnpackFolder);
}

BOOL CDownloadLessonDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The template's controls reach its bottom edge: the band of buttons goes below them.
    resize(width(), height() + m_nBottomHeight);
    CreateSkinButtons();
    ScaleForDpi();
    // The category folders are created only when they resolve inside the download root, so a
    // category name with ".." steps creates nothing. Pagevault lessons need the Images and Audio
    // sub-folders.
    const std::string strCategory = m_app.m_strDownloadRoot + m_strCategoryName;
    if (LiesUnder(strCategory, m_app.m_strDownloadRoot)) {
        if (m_app.m_program.kind == VaultKind::Pagevault) {
            CreateFolderLevels(strCategory + "/Images");
            CreateFolderLevels(strCategory + "/Audio");
        } else {
            CreateFolderLevels(strCategory);
        }
    }
    m_lessonStatus.CreateFromControl(this, IDC_DOWNLOAD_LESSON_STATUS, nullptr, FALSE);
    m_lessonStatus.LoadPage(MakeResUrl("DownloadStatus.html"), "Status");
    m_pLessonBar = GetDlgItem(IDC_DOWNLOAD_LESSON_PROGRESS).widget();
    // The lesson bar runs from 0 to the number of entries, and AdvanceLesson moves it to the index
    // of the lesson being fetched.
    SendControlMessage(m_pLessonBar, PBM_SETRANGE32, 0, static_cast<LPARAM>(m_mapEntries.size()));
    m_transferStatus.CreateFromControl(this, IDC_DOWNLOAD_STATUS, nullptr, FALSE);
    m_transferStatus.LoadPage(MakeResUrl("DownloadStatus.html"), "DownloadStatus");
    // Texts given to m_statusLine go through ShowTransferStatus, so every new text resets the
    // watchdog count.
    m_statusLine = [this](const std::string& strText) { ShowTransferStatus(strText); };
    m_pProgress = GetDlgItem(IDC_DOWNLOAD_PROGRESS).widget();
    // With the defaults, a transfer whose status text stays the same for more than 300 one-second
    // ticks, about five minutes, is given up.
    SetTimer(kWatchdogTimer, kWatchdogPeriodMs);
    return TRUE;
}

void CDownloadLessonDlg::ShowLessonStatus(const std::string& strText)
{
    m_lessonStatus.SetElementHtml("Info", HtmlEscape(ToTraditionalChinese(strText)));
}

void CDownloadLessonDlg::ShowTransferStatus(const std::string& strText)
{
    // Only a changed text restarts the count; repeating the same text, such as a stalled
    // percentage, lets the count keep growing.
    if (strText != m_strLastStatus) {
        m_strLastStatus = strText;
        m_nUnchanged = 0;
    }
    m_transferStatus.SetElementHtml("Info", HtmlEscape(ToTraditionalChinese(strText)));
}

LRESULT CDownloadLessonDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string, and a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    if (str::EqualsNoCase(*pCommand, "Status")) {
        m_lessonStatus.SetBgColor(GetSkinSettings().crPageBK);
        ShowLessonStatus(str::Format("正在下载教材(第%d个/共%d个)...", m_nIndex + 1, int(m_mapEntries.size())));
    } else if (str::EqualsNoCase(*pCommand, "DownloadStatus")) {
        m_transferStatus.SetBgColor(GetSkinSettings().crPageBK);
        ShowTransferStatus("准备下载...");
        // Only the first DownloadStatus command starts the lessons, because afterwards
        // m_nGeneration is above 0.
        if (m_nGeneration == 0)
            StartLessonDownload();
    }
    return 0;
}

void CDownloadLessonDlg::StartLessonDownload()
{
    // Each lesson gets a new generation, and deferred callbacks and OnDownloadFinished compare
    // against it, so events left over from an earlier lesson do nothing.
    ++m_nGeneration;
    ShowLessonStatus(str::Format("正在下载教材(第%d个/共%d个)...", m_nIndex + 1, int(m_mapEntries.size())));
    const LessonDownloadEntry& entry = m_mapEntries[m_nIndex];
    // Without a temporary folder of the user's own there is no safe place to unpack in.
    if (m_strUnpackFolder.empty())
        ShowTransferStatus("下载失败，这一课没有安装。");
    if (m_strUnpackFolder.empty() || !SplitLessonZipAddress(entry.strAddress, m_strDate, m_strFileCode)) {
        // Not an address of the server's form: nothing to fetch for this lesson.
        QTimer::singleShot(0, this, [this, nGeneration = m_nGeneration] {
            if (nGeneration == m_nGeneration)
                AdvanceLesson();
        });
        return;
    }
    m_strLessonFileName = LessonFileName(entry.strName);
    // The archive goes to the unpack folder plus date plus ".zip", the same path InstallLesson
    // reads back. It is always queue item 0 because AdvanceLesson clears the queue.
    AddDownload(entry.strAddress, m_strUnpackFolder + m_strDate + ".zip", 0);
    StartTransfer();
}

void CDownloadLessonDlg::StartTransfer()
{
    // While a given-up transfer is still ending, the queue only tells it to stop;
    // this lesson's transfer starts once it has ended.
    m_bStartPending = IsDownloading();
    StartNextDownload();
    if (m_bStartPending)
        return;
    if (IsDownloading()) {
        // This ties the running transfer to the current lesson, and OnDownloadFinished installs
        // only while the two still match.
        m_nTransferGeneration = m_nGeneration;
        return;
    }
    // An address no transfer can be made of.
    ShowTransferStatus("下载失败，这一课没有安装。");
    QTimer::singleShot(0, this, [this, nGeneration = m_nGeneration] {
        if (nGeneration == m_nGeneration)
            AdvanceLesson();
    });
}

void CDownloadLessonDlg::OnDownloadFinished()
{
    if (m_nTransferGeneration != m_nGeneration) {
        // The late end of a transfer the watchdog gave up: the lesson now waiting
        // starts instead.
        if (m_bStartPending && !m_bDone)
            StartTransfer();
        return;
    }
    // The install result is not needed here: whatever the outcome, the next lesson follows.
    InstallLesson();
    AdvanceLesson();
}

bool CDownloadLessonDlg::UnpackLesson(const std::string& strPackage, const std::string& strFolder)
{
    // Nothing is unpacked or deleted unless the target resolves inside the unpack folder.
    if (!LiesUnder(strFolder, m_strUnpackFolder))
        return false;
    // The old contents are cleared first, so files from an earlier package with the same date
    // cannot mix in.
    CFolderUtil().DeleteFolder(strFolder);
    CZipExtractor extractor;
    // A package counts as whole only when extraction succeeds with no entry refused and none
    // failed. Otherwise the partly filled folder is deleted.
    const bool bWhole = extractor.ExtractAll(strPackage, strFolder, nullptr) && extractor.GetRefusedCount() == 0 &&
                        extractor.GetFailedCount() == 0;
    if (!bWhole)
        CFolderUtil().DeleteFolder(strFolder);
    return bWhole;
}

bool CDownloadLessonDlg::InstallLesson()
{
    const LessonDownloadEntry& entry = m_mapEntries[m_nIndex];
    const std::string strPackage = m_strUnpackFolder + m_strDate + ".zip";
    // Item 0 is the archive that StartLessonDownload queued for this lesson.
    if (!IsItemDownloaded(0)) {
        ShowTransferStatus("下载失败，这一课没有安装。");
        return false;
    }
    const bool bUnpacked = UnpackLesson(strPackage, m_strUnpackFolder + m_strDate);
    // The archive is deleted whether or not unpacking worked.
    ShellDeleteFile(strPackage);
    if (!bUnpacked) {
        ShowTransferStatus("教材包不完整或含有不安全的文件，这一课没有安装。");
        return false;
    }
    const LessonInstallPlace place{m_strUnpackFolder, m_strDate, m_strFileCode, m_app.m_strDownloadRoot,
                                   m_strCategoryName};
    // An audio lesson also needs a non-empty name from LessonFileName; an empty name fails the
    // install.
    const bool bInstalled = m_app.m_program.kind == VaultKind::Pagevault
                                ? InstallReadingLesson(place, entry.nType)
                                : !m_strLessonFileName.empty() && InstallAudioLesson(place, m_strLessonFileName);
    if (!bInstalled) {
        // At this point the package was unpacked whole, but its files could not be placed under
        // the download root, hence the prompt to set another folder.
        ShowMessageBox(str::Format("在【%s】文件夹中无法保存文件, 请重新设置下载目录!", m_app.m_strDownloadRoot.c_str()));
        return false;
    }
    // The list dialog gets the lesson's grid row only after a successful install.
    if (m_pListDlg)
        m_pListDlg->SendMessage(WM_PAGES_NOTIFY, static_cast<WPARAM>(entry.nRow), 0);
    return true;
}

void CDownloadLessonDlg::AdvanceLesson()
{
    // Clearing the queue drops the previous lesson's item, so the next archive is item 0 again.
    m_queue.clear();
    ++m_nIndex;
    const int nCount = static_cast<int>(m_mapEntries.size());
    if (m_nIndex < nCount) {
        SendControlMessage(m_pLessonBar, PBM_SETPOS, m_nIndex, 0);
        StartLessonDownload();
        return;
    }
    // m_bDone makes OnTimer and OnDownloadFinished ignore later events. The dialog closes half a
    // second later so the final status can be read.
    m_bDone = true;
    KillTimer(kWatchdogTimer);
    SendControlMessage(m_pLessonBar, PBM_SETPOS, nCount, 0);
    ShowLessonStatus("下载完成！");
    QTimer::singleShot(500, this, [this] { EndDialog(IDOK); });
}

LRESULT CDownloadLessonDlg::OnTimer(WPARAM wParam, LPARAM)
{
    // Ticks while no transfer is running are not counted.
    if (wParam != kWatchdogTimer || m_bDone || !IsDownloading())
        return 0;
    // With m_nWatchdogTicks at 300, the 301st tick in a row without a new status gives up.
    if (++m_nUnchanged <= m_nWatchdogTicks)
        return 0;
    // Given up: the transfer is told to stop, and whenever it ends it is ignored.
    m_nUnchanged = 0;
    // The cancel event asks the running transfer to stop. AdvanceLesson gives the next lesson a
    // new generation, so that transfer's eventual completion is ignored and starts the waiting
    // lesson instead.
    m_cancelEvent.Set();
    AdvanceLesson();
    return 0;
}
