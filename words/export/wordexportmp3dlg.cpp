#include "words/export/wordexportmp3dlg.h"

#include "common/progress/progressctrlposter.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/export/exportdialogs.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "common/audio/exportspeech.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {

// Posted by the worker: a new status text waits; the export has ended (wParam: the
// ExportResult).
constexpr UINT WM_EXPORT_STATUS = WM_USER + 5091;
constexpr UINT WM_EXPORT_DONE = WM_USER + 5092;

constexpr const char* kSection = "WordExportMp3";

// Built-in texts, kept scrambled like the program's others: the two questions when a
// voice is missing, the page that tells where voices come from, the lyric's "by" tag.
constexpr const char* kNoEnglishVoiceQuestion =
    "GMBKDZIZGACZAJJCADHVHTDNBZIMBHFYBYIFEIJEIDBKHNBCBJALJBIKHKIKAWDWBIIUDLHLAHJRIHIQBJFYHDJHICGDJNAEHYELELHIJVIOIEDAEKJQHOIKFK";
constexpr const char* kNoChineseVoiceQuestion =
    "GMBKDZIZGACZAJJCAGAVEDCOBQDWAOCIARJLHLGYJDHQJNCIHVEUCDBGCTHYIDDDHGCQDZHKJEAWHDFNIJHVCNICCVFQGACOGBEYBUHYHRIMDAEIBCGTGSHXBTHCFPCIJHCDAZDYBBDDAHDKBAJBAZGTGZJLHVFAFZADBKFDIKEKACFBDCAAEJFZHNGNAGASBUFVHPJIIZJVGXBOGSAJAWIHFP";
constexpr const char* kVoicePageAddress =
    "ADFXHRDNEMBPJPAYDNABIVDTHZCBEOIZBDAYAGHEJKCUBFCTDQHFHVJTCPHCFBHDIRAZHHCUFTIDBNDAAKAVHBISBSCNCVJEGNGCASILECGKFBDWGNCIIEANGCAAAFDYGGHTDIIJ";
constexpr const char* kLyricBy =
    "BGIGHHFVBKCPDCGKAEHQFQHQAIGPEX";

std::string Ini()
{
    return GetIniPath();
}

bool AskToOpenVoicePage(const char* pszQuestion)
{
    if (ShowMessageBox(DecodeText(pszQuestion, 0), MB_YESNO | MB_ICONQUESTION) == IDYES)
        QDesktopServices::openUrl(QUrl(GbkToQString(DecodeText(kVoicePageAddress, 0))));
    return false;
}

std::string FailureMessage(ExportResult result, const std::string& strMp3Path)
{
    switch (result) {
    case ExportResult::NoWords: return "创建音频失败!\n没有可以导出的单词。";
    case ExportResult::AudioFailed: return "创建音频失败!";
    case ExportResult::TargetFailed: return "创建音频失败!\n无法写入文件：" + strMp3Path;
    case ExportResult::LyricFailed: return "创建歌词失败!";
    default: return std::string();
    }
}

}  // namespace

CWordExportMp3Dlg::CWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, QWidget* pParent)
    : CSkinDialog(WordExportMp3Template(), pParent),
      m_strTitle(strTitle),
      m_strWorkFolder(GetAppFolder() + "Record/WordMp3"),
      m_strMp3Path(strTitle),
      m_words(words)
{
    // Cancel always passes through the check below: it may have to stop the export.
    m_bCancelEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CWordExportMp3Dlg::OnSkinButton);
    OnMessage(WM_EXPORT_STATUS, &CWordExportMp3Dlg::OnExportStatus);
    OnMessage(WM_EXPORT_DONE, &CWordExportMp3Dlg::OnExportDone);
    OnCommand(IDC_EXPORT_SPELL, BN_CLICKED, [this] { WriteCheckKey(IDC_EXPORT_SPELL, "ExportSpell"); });
    OnCommand(IDC_EXPORT_EXAMPLE, BN_CLICKED, [this] { WriteCheckKey(IDC_EXPORT_EXAMPLE, "ExportExample"); });
    OnCommand(IDC_EXPORT_CHINESE, BN_CLICKED, [this] { WriteCheckKey(IDC_EXPORT_CHINESE, "ExportChinese"); });
    OnCommand(IDC_EXPORT_MALE, BN_CLICKED, [this] { WriteVoiceKey(); });
    OnCommand(IDC_EXPORT_FEMALE, BN_CLICKED, [this] { WriteVoiceKey(); });
}

CWordExportMp3Dlg::~CWordExportMp3Dlg()
{
    StopWorker();
}

void CWordExportMp3Dlg::StopWorker()
{
    if (!m_worker.joinable())
        return;
    m_job.bAbort = true;
    m_worker.join();
}

BOOL CWordExportMp3Dlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    CheckDlgButton(IDC_EXPORT_SPELL, GetPrivateProfileInt(kSection, "ExportSpell", 0, Ini()) ? 1 : 0);
    CheckDlgButton(IDC_EXPORT_EXAMPLE, GetPrivateProfileInt(kSection, "ExportExample", 1, Ini()) ? 1 : 0);
    CheckDlgButton(IDC_EXPORT_CHINESE, GetPrivateProfileInt(kSection, "ExportChinese", 1, Ini()) ? 1 : 0);
    const int nVoice = GetPrivateProfileInt(kSection, "VoiceType", 0, Ini());
    CheckRadioButton(IDC_EXPORT_MALE, IDC_EXPORT_FEMALE, nVoice == 0 ? IDC_EXPORT_MALE : IDC_EXPORT_FEMALE);
    SetStatus("准备导出...");
    SetDlgItemText(IDC_EXPORT_REPEAT, GetPrivateProfileString(kSection, "RepeatTimes", "1", Ini()));

    const int nRight = width();
    const int nBottom = height();
    auto pStart = std::make_unique<CImageButton>(GetSafeHwnd(), ID_START, nRight - 146, nBottom - 26, nRight - 82,
                                                 nBottom - 4, "开始");
    pStart->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
    AddControl(std::move(pStart));
    if (QWidget* pProgress = GetDlgItem(IDC_EXPORT_PROGRESS).widget())
        m_pProgress = std::make_unique<CProgressCtrlPoster>(GetWidgetHandle(pProgress));
    return TRUE;
}

void CWordExportMp3Dlg::SetStatus(const std::string& strText)
{
    SetDlgItemText(IDC_EXPORT_STATUS, ToTraditionalChinese(strText));
    update();
}

std::string CWordExportMp3Dlg::GetStatusText() const
{
    return GetDlgItemText(IDC_EXPORT_STATUS);
}

void CWordExportMp3Dlg::WriteCheckKey(int nID, const char* pszKey)
{
    WritePrivateProfileString(kSection, pszKey, IsDlgButtonChecked(nID) ? "1" : "0", Ini());
}

void CWordExportMp3Dlg::WriteVoiceKey()
{
    WritePrivateProfileString(kSection, "VoiceType", IsDlgButtonChecked(IDC_EXPORT_MALE) ? "0" : "1", Ini());
}

LRESULT CWordExportMp3Dlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_START)
        OnStart();
    else if (static_cast<int>(wParam) == ID_CANCEL)
        OnCancel();
    return 0;
}

void CWordExportMp3Dlg::OnStart()
{
    CControlBase* pStart = FindControl(ID_START);
    if (!pStart || pStart->m_bDisabled || m_worker.joinable())
        return;
    const BOOL bEnglish = m_pSpeech && m_pSpeech->HasEnglishVoice();
    const BOOL bChinese = m_pSpeech && m_pSpeech->HasChineseVoice();
    if (!bEnglish) {
        AskToOpenVoicePage(kNoEnglishVoiceQuestion);
        return;
    }
    if (!bChinese && GetPrivateProfileInt(kSection, "ExportChinese", 1, Ini()) != 0) {
        AskToOpenVoicePage(kNoChineseVoiceQuestion);
        return;
    }
    if (!bChinese)
        CheckDlgButton(IDC_EXPORT_CHINESE, 0);
    pStart->Disable();
    update();

    int nRepeat = str::ToInt(GetDlgItemText(IDC_EXPORT_REPEAT));
    if (nRepeat < 1) {
        nRepeat = 1;
        SetDlgItemText(IDC_EXPORT_REPEAT, "1");
        ShowMessageBox("至少重复1次!", MB_ICONWARNING);
    } else if (nRepeat > 10) {
        nRepeat = 10;
        SetDlgItemText(IDC_EXPORT_REPEAT, "10");
        ShowMessageBox("最多重复10次!", MB_ICONWARNING);
    }
    WritePrivateProfileString(kSection, "RepeatTimes", GetDlgItemText(IDC_EXPORT_REPEAT), Ini());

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

    m_job.nSpell = IsDlgButtonChecked(IDC_EXPORT_SPELL) ? 1 : 0;
    m_job.nChinese = IsDlgButtonChecked(IDC_EXPORT_CHINESE) ? 1 : 0;
    m_job.nExample = IsDlgButtonChecked(IDC_EXPORT_EXAMPLE) ? 1 : 0;
    m_job.nVoice = IsDlgButtonChecked(IDC_EXPORT_MALE) ? 0 : 1;
    m_job.strTitle = m_strTitle;
    m_job.strWorkFolder = m_strWorkFolder;
    m_job.strMp3Path = m_strMp3Path;
    m_job.words = m_words;
    m_job.pProgress = m_pProgress.get();
    m_job.nRepeat = nRepeat;
    m_job.pSpeech = m_pSpeech;
    if (m_pMainDict)
        m_job.mainDict.emplace(*m_pMainDict);
    m_job.strEdition = GetEditionCode();
    m_job.strLyricBy = DecodeText(kLyricBy, 0);
    m_job.bAbort = false;
    const HWND hSelf = GetSafeHwnd();
    m_job.status = [this, hSelf](const std::string& strText) {
        {
            std::lock_guard lock(m_statusMutex);
            m_strPendingStatus = strText;
        }
        ::PostMessage(hSelf, WM_EXPORT_STATUS, 0, 0);
    };
    m_worker = std::thread([this, hSelf] {
        const ExportResult result = RunWordMp3Export(m_job);
        ::PostMessage(hSelf, WM_EXPORT_DONE, static_cast<WPARAM>(result), 0);
    });
}

LRESULT CWordExportMp3Dlg::OnExportStatus(WPARAM, LPARAM)
{
    std::string strText;
    {
        std::lock_guard lock(m_statusMutex);
        strText = m_strPendingStatus;
    }
    SetStatus(strText);
    return 0;
}

LRESULT CWordExportMp3Dlg::OnExportDone(WPARAM wParam, LPARAM)
{
    if (m_worker.joinable())
        m_worker.join();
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
    ShowMessageBox(FailureMessage(result, m_strMp3Path), MB_OK);
    return 0;
}

void CWordExportMp3Dlg::OnCloseButton()
{
    OnCancel();
}

void CWordExportMp3Dlg::OnCancel()
{
    // Ready ("准备导出") or failed ("导出失败"): no worker runs, the dialog closes. The
    // worker's own state decides, not the status line, which shows its texts a moment
    // after the worker wrote them.
    if (!m_worker.joinable()) {
        WritePrivateProfileString(kSection, "RepeatTimes", GetDlgItemText(IDC_EXPORT_REPEAT), Ini());
        CSkinDialog::OnCancel();
        return;
    }
    // The export is running: it stops at its next step, removes what it made and
    // then closes the dialog.
    m_job.bAbort = true;
    SetStatus("正在停止导出，请稍等...");
}

int RunWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, CVoxtrelCtrl* pSpeech,
                        const CDictionaryIndex* pMainDict, QWidget* pParent)
{
    CVoxtrelExportSpeech speech(pSpeech);
    CWordExportMp3Dlg dlg(words, strTitle, pParent);
    dlg.SetSpeech(&speech);
    dlg.SetMainDictionary(pMainDict);
    return dlg.DoModal();
}
