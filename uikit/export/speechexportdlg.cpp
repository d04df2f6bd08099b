/*
 * Runs the shared part of a spoken MP3 export dialog. OnStart checks the voices, clamps and saves
 * the repeat count, asks for the file, and hands the subclass's job to a worker thread that calls
 * RunJob. Status texts from the worker pass through a mutex-guarded string plus WM_EXPORT_STATUS,
 * and the end arrives through WM_EXPORT_DONE carrying the ExportResult. Cancel and close either
 * end the dialog at once when no worker runs, or set the job's abort flag and wait for the done
 * message.
 */
#include "uikit/export/speechexportdlg.h"

#include "common/audio/exportspeech.h"
#include "common/progress/progressctrlposter.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

// Posted by the worker: a new status text waits; the export has ended (wParam: the
// ExportResult).
constexpr UINT WM_EXPORT_STATUS = WM_USER + 5091;
constexpr UINT WM_EXPORT_DONE = WM_USER + 5092;

// Built-in texts, kept scrambled like the program's others: the two questions when a
// voice is missing, the page that tells where voices come from, the lyric's "by" tag.
constexpr const char* kNoEnglishVoiceQuestion =
    "GMBKDZIZGACZAJJCADHVHTDNBZIMBHFYBYIFEIJEIDBKHNBCBJALJBIKHKIKAWDWBIIUDLHLAHJRIHIQBJFYHDJHICGDJNAEHYELELHIJVIOIEDAEKJQHOIKFK";
constexpr const char* kNoChineseVoiceQuestion =
    "GMBKDZIZGACZAJJCAGAVEDCOBQDWAOCIARJLHLGYJDHQJNCIHVEUCDBGCTHYIDDDHGCQDZHKJEAWHDFNIJHVCNICCVFQGACOGBEYBUHYHRIMDAEIBCGTGSHXBTHCFPCIJHCDAZDYBBDDAHDKBAJBAZGTGZJLHVFAFZADBKFDIKEKACFBDCAAEJFZHNGNAGASBUFVHPJIIZJVGXBOGSAJAWIHFP";
constexpr const char* kVoicePageAddress =
    "ADFXHRDNEMBPJPAYDNABIVDTHZCBEOIZBDAYAGHEJKCUBFCTDQHFHVJTCPHCFBHDIRAZHHCUFTIDBNDAAKAVHBISBSCNCVJEGNGCASILECGKFBDWGNCIIEANGCAAAFDYGGHTDIIJ";
constexpr const char* kLyricBy = "BGIGHHFVBKCPDCGKAEHQFQHQAIGPEX";

// Shows the decoded question; only a Yes answer opens the decoded voice page address with the
// desktop's default handler.
void AskToOpenVoicePage(const char* pszQuestion)
{
    if (ShowMessageBox(DecodeText(pszQuestion, 0), MB_YESNO | MB_ICONQUESTION) == IDYES)
        QDesktopServices::openUrl(QUrl(GbkToQString(DecodeText(kVoicePageAddress, 0))));
}

}  // namespace

CSpeechExportDlg::CSpeechExportDlg(const DlgTemplate& tmpl, const std::string& strTitle, const char* pszSection,
                                   const char* pszWorkFolder, QWidget* pParent)
    : CSkinDialog(tmpl, pParent),
      m_strTitle(strTitle),
      m_pszSection(pszSection),
      m_strWorkFolder(GetAppFolder() + "Record/" + pszWorkFolder),
      m_strMp3Path(strTitle)
{
    // Cancel always passes through the check below: it may have to stop the export.
    m_bCancelEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CSpeechExportDlg::OnSkinButton);
    OnMessage(WM_EXPORT_STATUS, &CSpeechExportDlg::OnExportStatus);
    OnMessage(WM_EXPORT_DONE, &CSpeechExportDlg::OnExportDone);
    // The check box is saved on each click, so CheckVoices, which reads the setting, sees the
    // current choice.
    OnCommand(IDC_CHINESE, BN_CLICKED, [this] { WriteCheckKey(IDC_CHINESE, "ExportChinese"); });
}

CSpeechExportDlg::~CSpeechExportDlg()
{
    StopWorker();
}

// Only acts when a worker exists; the abort flag is set before the join so a running export can
// stop at its next step instead of running to its end.
void CSpeechExportDlg::StopWorker()
{
    if (!m_worker.joinable())
        return;
    if (m_pJob)
        m_pJob->bAbort = true;
    m_worker.join();
}

std::string CSpeechExportDlg::Ini() const
{
    return GetIniPath();
}

BOOL CSpeechExportDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    // Both settings default to on and "1" when the section or key is missing.
    CheckDlgButton(IDC_CHINESE, GetPrivateProfileInt(m_pszSection, "ExportChinese", 1, Ini()) ? 1 : 0);
    SetStatus("准备导出...");
    SetDlgItemText(IDC_REPEAT, GetPrivateProfileString(m_pszSection, "RepeatTimes", "1", Ini()));

    const int nRight = width();
    const int nBottom = height();
    // The start button spans 146 to 82 pixels from the right edge and 26 to 4 from the bottom: in
    // a 400 by 300 dialog, 254,274 to 318,296.
    auto pStart = std::make_unique<CImageButton>(GetSafeHwnd(), ID_START, nRight - 146, nBottom - 26, nRight - 82,
                                                 nBottom - 4, "开始");
    pStart->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
    AddControl(std::move(pStart));
    // A template without the progress bar leaves m_pProgress null, and the job then gets a null
    // progress pointer.
    if (QWidget* pProgress = GetDlgItem(IDC_PROGRESS).widget())
        m_pProgress = std::make_unique<CProgressCtrlPoster>(GetWidgetHandle(pProgress));
    return TRUE;
}

bool CSpeechExportDlg::HasControl(int nID) const
{
    return GetDlgItem(nID).widget() != nullptr;
}

void CSpeechExportDlg::SetStatus(const std::string& strText)
{
    SetDlgItemText(IDC_STATUS, ToTraditionalChinese(strText));
    update();
}

std::string CSpeechExportDlg::GetStatusText() const
{
    return GetDlgItemText(IDC_STATUS);
}

void CSpeechExportDlg::WriteCheckKey(int nID, const char* pszKey)
{
    WritePrivateProfileString(m_pszSection, pszKey, IsDlgButtonChecked(nID) ? "1" : "0", Ini());
}

LRESULT CSpeechExportDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_START)
        OnStart();
    else if (static_cast<int>(wParam) == ID_CANCEL)
        OnCancel();
    return 0;
}

bool CSpeechExportDlg::CheckVoices()
{
    // Without a speech object both voices count as missing, so the English question is shown.
    const BOOL bEnglish = m_pSpeech && m_pSpeech->HasEnglishVoice();
    const BOOL bChinese = m_pSpeech && m_pSpeech->HasChineseVoice();
    if (!bEnglish) {
        AskToOpenVoicePage(kNoEnglishVoiceQuestion);
        return false;
    }
    // Chinese is demanded only when the template has the check box and the saved setting is on;
    // otherwise a missing Chinese voice just unchecks the box below.
    if (!bChinese && HasControl(IDC_CHINESE) && GetPrivateProfileInt(m_pszSection, "ExportChinese", 1, Ini()) != 0) {
        AskToOpenVoicePage(kNoChineseVoiceQuestion);
        return false;
    }
    if (!bChinese)
        CheckDlgButton(IDC_CHINESE, 0);
    return true;
}

// The count in the edit, kept within 1 to 10 (a count of 0 would export silence only),
// and saved.
int CSpeechExportDlg::TakeRepeatCount()
{
    if (!HasControl(IDC_REPEAT))
        return 1;
    // E.g. "15" gives 10: the edit is set to "10", a warning shows, and that text is then saved.
    int nRepeat = str::ToInt(GetDlgItemText(IDC_REPEAT));
    if (nRepeat < 1) {
        nRepeat = 1;
        SetDlgItemText(IDC_REPEAT, "1");
        ShowMessageBox("至少重复1次!", MB_ICONWARNING);
    } else if (nRepeat > 10) {
        nRepeat = 10;
        SetDlgItemText(IDC_REPEAT, "10");
        ShowMessageBox("最多重复10次!", MB_ICONWARNING);
    }
    WritePrivateProfileString(m_pszSection, "RepeatTimes", GetDlgItemText(IDC_REPEAT), Ini());
    return nRepeat;
}

void CSpeechExportDlg::OnStart()
{
    CControlBase* pStart = FindControl(ID_START);
    // Presses while disabled or while a worker exists do nothing; failing voices stop before the
    // button is disabled, so it can be pressed again.
    if (!pStart || pStart->m_bDisabled || m_worker.joinable() || !CheckVoices())
        return;
    // One export per dialog: the button stays disabled also when the file dialog is
    // cancelled.
    pStart->Disable();
    update();
    const int nRepeat = TakeRepeatCount();

    FileDialogOptions options;
    options.bOpen = false;
    options.strTitle = "导出到文件";
    options.strFilter = "mp3文件(*.mp3)|*.mp3||";
    options.strDefExt = "mp3";
    options.strFileName = m_strMp3Path;
    options.bOverwritePrompt = true;
    const std::vector<std::string> chosen = ShowFileDialog(QApplication::activeWindow(), options);
    if (chosen.empty())
        return;
    m_strMp3Path = chosen.front();

    // The subclass fills its own fields in PrepareJob; the shared fields are set here on the job
    // it returns, which has to outlive the worker.
    SpeechMp3Job& job = PrepareJob(nRepeat);
    job.strTitle = m_strTitle;
    job.strWorkFolder = m_strWorkFolder;
    job.strMp3Path = m_strMp3Path;
    job.pProgress = m_pProgress.get();
    job.pSpeech = m_pSpeech;
    job.strEdition = GetEditionCode();
    job.strLyricBy = DecodeText(kLyricBy, 0);
    job.bAbort = false;
    const HWND hSelf = GetSafeHwnd();
    // Runs on the worker. Only the latest text is kept, so several posts handled late all show
    // that latest text. hSelf is captured so the worker posts to the window handle instead of
    // calling into widgets.
    job.status = [this, hSelf](const std::string& strText) {
        {
            std::lock_guard lock(m_statusMutex);
            m_strPendingStatus = strText;
        }
        ::PostMessage(hSelf, WM_EXPORT_STATUS, 0, 0);
    };
    // Set before the thread starts, so that OnCancel and StopWorker can reach the abort flag at
    // once.
    m_pJob = &job;
    m_worker = std::thread([this, hSelf] {
        const ExportResult result = RunJob();
        ::PostMessage(hSelf, WM_EXPORT_DONE, static_cast<WPARAM>(result), 0);
    });
}

LRESULT CSpeechExportDlg::OnExportStatus(WPARAM, LPARAM)
{
    std::string strText;
    {
        std::lock_guard lock(m_statusMutex);
        strText = m_strPendingStatus;
    }
    SetStatus(strText);
    return 0;
}

std::string CSpeechExportDlg::FailureMessage(ExportResult result) const
{
    switch (result) {
    case ExportResult::NoWords: return "创建音频失败!\n" + NothingToExportText();
    case ExportResult::AudioFailed: return "创建音频失败!";
    case ExportResult::TargetFailed: return "创建音频失败!\n无法写入文件：" + m_strMp3Path;
    case ExportResult::LyricFailed: return "创建歌词失败!";
    default: return std::string();
    }
}

LRESULT CSpeechExportDlg::OnExportDone(WPARAM wParam, LPARAM)
{
    // Joining here makes IsExporting false, so a later cancel closes the dialog directly.
    if (m_worker.joinable())
        m_worker.join();
    // Shows the worker's last status text, which may not yet have been handled.
    OnExportStatus(0, 0);
    const auto result = static_cast<ExportResult>(wParam);
    if (result == ExportResult::Done) {
        EndDialog(IDOK);
        return 0;
    }
    if (result == ExportResult::Cancelled) {
        CSkinDialog::OnCancel();
        return 0;
    }
    // Other results keep the dialog open with the start button still disabled, so only cancel or
    // close remains; results without a text of their own give an empty message.
    ShowMessageBox(FailureMessage(result), MB_OK);
    return 0;
}

void CSpeechExportDlg::OnCloseButton()
{
    OnCancel();
}

void CSpeechExportDlg::OnCancel()
{
    // Ready or failed: no worker runs, the dialog closes. The worker's own state
    // decides, not the status line, which shows its texts a moment after the worker
    // wrote them.
    if (!m_worker.joinable()) {
        // The repeat text is saved also when no export was started.
        if (HasControl(IDC_REPEAT))
            WritePrivateProfileString(m_pszSection, "RepeatTimes", GetDlgItemText(IDC_REPEAT), Ini());
        CSkinDialog::OnCancel();
        return;
    }
    // The export is running: it stops at its next step, removes what it made and
    // then closes the dialog.
    m_pJob->bAbort = true;
    SetStatus("正在停止导出，请稍等...");
}
