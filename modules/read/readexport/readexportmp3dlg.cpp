#include "modules/read/readexport/readexportmp3dlg.h"

#include "common/progress/progressctrlposter.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "resources/read/readalouddialogs.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/exportspeech.h"

#include <QApplication>

namespace {

constexpr UINT WM_READ_EXPORT_STATUS = WM_USER + 5093;
constexpr UINT WM_READ_EXPORT_DONE = WM_USER + 5094;

// The lyric file's "by" tag, kept scrambled like the program's other built-in texts.
constexpr const char* kLyricBy = "BGIGHHFVBKCPDCGKAEHQFQHQAIGPEX";

}  // namespace

CReadExportMp3Dlg::CReadExportMp3Dlg(const StringMap& sentences, const std::string& strName, QWidget* pParent)
    : CSkinDialog(ReadExportMp3Template(), pParent),
      m_strName(strName),
      // Shared with the spoken-dialogue export: one export runs at a time.
      m_strWorkFolder(GetAppFolder() + "Record/SpokenMp3"),
      m_sentences(sentences)
{
    m_bCancelEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CReadExportMp3Dlg::OnSkinButton);
    OnMessage(WM_READ_EXPORT_STATUS, &CReadExportMp3Dlg::OnExportStatus);
    OnMessage(WM_READ_EXPORT_DONE, &CReadExportMp3Dlg::OnExportDone);
}

CReadExportMp3Dlg::~CReadExportMp3Dlg()
{
    StopWorker();
}

void CReadExportMp3Dlg::StopWorker()
{
    if (!m_worker.joinable())
        return;
    m_job.bAbort = true;
    m_worker.join();
}

BOOL CReadExportMp3Dlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    SetStatus("准备导出...");
    const int cx = width();
    const int cy = height();
    auto pStart = std::make_unique<CImageButton>(GetSafeHwnd(), ID_START, cx - 146, cy - 26, cx - 82, cy - 4, "开始");
    pStart->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
    AddControl(std::move(pStart));
    if (QWidget* pProgress = GetDlgItem(IDC_READ_EXPORT_PROGRESS).widget())
        m_pProgress = std::make_unique<CProgressCtrlPoster>(GetWidgetHandle(pProgress));
    return TRUE;
}

void CReadExportMp3Dlg::SetStatus(const std::string& strText)
{
    SetDlgItemText(IDC_READ_EXPORT_STATUS, ToTraditionalChinese(strText));
    update();
}

std::string CReadExportMp3Dlg::GetStatusText() const
{
    return GetDlgItemText(IDC_READ_EXPORT_STATUS);
}

LRESULT CReadExportMp3Dlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_START)
        OnStart();
    else if (static_cast<int>(wParam) == ID_CANCEL)
        OnCancel();
    return 0;
}

void CReadExportMp3Dlg::OnStart()
{
    CControlBase* pStart = FindControl(ID_START);
    if (!pStart || pStart->m_bDisabled || m_worker.joinable())
        return;
    // Without an English voice every sentence would become silence: an MP3 of nothing
    // must not be reported as exported.
    if (!m_pSpeech || !m_pSpeech->HasEnglishVoice()) {
        ShowMessageBox("创建音频失败!\n没有可用的英文语音。", MB_ICONSTOP);
        return;
    }
    // Stays disabled, also when the file choice is cancelled: one export per dialog.
    pStart->Disable();
    update();

    FileDialogOptions options;
    options.bOpen = false;
    options.strTitle = "导出到文件";
    options.strFilter = "mp3文件(*.mp3)|*.mp3||";
    options.strDefExt = "mp3";
    options.strFileName = m_strName;
    options.bOverwritePrompt = true;
    const std::vector<std::string> chosen = ShowFileDialog(QApplication::activeWindow(), options);
    if (chosen.empty())
        return;

    m_job.strTitle = m_strName;
    m_job.strWorkFolder = m_strWorkFolder;
    m_job.strMp3Path = chosen.front();
    m_job.sentences = m_sentences;
    m_job.nVoice = m_nVoice;
    m_job.pProgress = m_pProgress.get();
    m_job.pSpeech = m_pSpeech;
    m_job.strEdition = GetEditionCode();
    m_job.strLyricBy = DecodeText(kLyricBy, 0);
    m_job.bAbort = false;
    const HWND hSelf = GetSafeHwnd();
    m_job.status = [this, hSelf](const std::string& strText) {
        {
            std::lock_guard lock(m_statusMutex);
            m_strPendingStatus = strText;
        }
        ::PostMessage(hSelf, WM_READ_EXPORT_STATUS, 0, 0);
    };
    m_worker = std::thread([this, hSelf] {
        const ExportResult result = RunReadMp3Export(m_job);
        ::PostMessage(hSelf, WM_READ_EXPORT_DONE, static_cast<WPARAM>(result), 0);
    });
}

LRESULT CReadExportMp3Dlg::OnExportStatus(WPARAM, LPARAM)
{
    std::string strText;
    {
        std::lock_guard lock(m_statusMutex);
        strText = m_strPendingStatus;
    }
    SetStatus(strText);
    return 0;
}

LRESULT CReadExportMp3Dlg::OnExportDone(WPARAM wParam, LPARAM)
{
    if (m_worker.joinable())
        m_worker.join();
    OnExportStatus(0, 0);
    switch (static_cast<ExportResult>(wParam)) {
    case ExportResult::Done: EndDialog(IDOK); break;
    case ExportResult::Cancelled: CSkinDialog::OnCancel(); break;
    case ExportResult::LyricFailed: ShowMessageBox("创建歌词失败!", MB_OK); break;
    default: ShowMessageBox("创建音频失败!", MB_OK); break;
    }
    return 0;
}

void CReadExportMp3Dlg::OnCloseButton()
{
    OnCancel();
}

void CReadExportMp3Dlg::OnCancel()
{
    // The worker's own state decides, not the status line, which shows its texts a
    // moment after the worker wrote them.
    if (!m_worker.joinable()) {
        CSkinDialog::OnCancel();
        return;
    }
    // Running: the export stops at its next step, removes what it made and then
    // closes the dialog.
    m_job.bAbort = true;
    SetStatus("正在导出Mp3，请稍等!");
}
