/*
 * Runs one word extraction from a dialog. OnStart loads the source lines, copies them, the main
 * dictionary and the saved level into m_job, and starts RunWordExtract on m_worker. The worker
 * talks back only by posting WM_EXTRACT_FINISHED: lParam 0 for each stored entry, then 1 or 2 at
 * the end. OnExtractFinished counts, joins and closes on this thread, and the count on the page is
 * throttled through a 100 ms timer. m_state moves from Ready to Running, then to Finished or
 * Stopped, and never back, so a dialog runs at most one extraction.
 */
#include "words/extract/extractworddlg.h"

#include "common/progress/progressctrlposter.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/export/exportdialogs.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"

#include <QComboBox>

namespace {

constexpr const char* kSection = "Extract";
// The count is written to the page at most this often while words arrive.
constexpr UINT kCountTimer = 1;
constexpr UINT kCountMs = 100;

std::string CountHtml(const std::string& strBefore, int nCount, const std::string& strAfter)
{
    // The count is wrapped in the span with id "Count", so OnTimer can later change just that
    // number.
    return ToTraditionalChinese(strBefore) + str::Format("<span id=\"Count\" class=\"Count\">%d</span>", nCount) +
           ToTraditionalChinese(strAfter);
}

// The tool-tip skin folder's button, else the common one.
std::string StartButtonImage()
{
    const SkinSettings& skin = GetSkinSettings();
    const std::string strTooltip = skin.strAppFolder + "Skin/Tooltip/Button.png";
    return FileExists(strTooltip) ? strTooltip : skin.strCommonFolder + "Button.png";
}

}  // namespace

CExtractWordDlg::CExtractWordDlg(QWidget* pParent) : CSkinDialog(ExtractWordTemplate(), pParent)
{
    m_bCancelEndsDialog = false;
    OnMessage(WM_SKIN_BUTTON, &CExtractWordDlg::OnSkinButton);
    OnMessage(WM_HTML_COMMAND, &CExtractWordDlg::OnHtmlCommand);
    OnMessage(WM_EXTRACT_FINISHED, &CExtractWordDlg::OnExtractFinished);
    OnCommand(IDC_EXTRACT_LEVEL, CBN_SELCHANGE, [this] { OnLevelChosen(); });
}

CExtractWordDlg::~CExtractWordDlg()
{
    // Joining here keeps the worker, which works on this dialog's m_job, from outliving it.
    StopWorker();
}

void CExtractWordDlg::StopWorker()
{
    if (!m_worker.joinable())
        return;
    // Asks the worker to stop at its next segment, then waits for it.
    m_job.bAbort = true;
    m_worker.join();
}

void CExtractWordDlg::SetStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown)
{
    m_pMainDict = pMainDict;
    m_pNewWords = pNewWords;
    m_pKnown = pKnown;
}

BOOL CExtractWordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_EXTRACT_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("ExtractWordInfo.html"), "Init");

    const int nRight = width();
    const int nBottom = height();
    // A 64 by 22 button, 146 to 82 pixels from the right edge and 26 to 4 pixels from the bottom.
    auto pStart = std::make_unique<CImageButton>(GetSafeHwnd(), ID_START, nRight - 146, nBottom - 26, nRight - 82,
                                                 nBottom - 4, "开始");
    pStart->SetImage(StartButtonImage(), 3);
    AddControl(std::move(pStart));

    if (auto* pLevel = GetDlgItem(IDC_EXTRACT_LEVEL).As<QComboBox>()) {
        pLevel->clear();
        for (const char* pszName : kWordLevelNames)
            pLevel->addItem(GbkToQString(ToTraditionalChinese(pszName)));
        const int nLevel = GetPrivateProfileInt(kSection, "WordLevel", 0, GetIniPath());
        // A saved level outside 0 to kWordLevelCount-1 falls back to index 0.
        pLevel->setCurrentIndex(nLevel >= 0 && nLevel < kWordLevelCount ? nLevel : 0);
    }
    if (QWidget* pProgress = GetDlgItem(IDC_EXTRACT_PROGRESS).widget())
        m_pProgress = std::make_unique<CProgressCtrlPoster>(GetWidgetHandle(pProgress));
    return TRUE;
}

void CExtractWordDlg::OnLevelChosen()
{
    if (auto* pLevel = GetDlgItem(IDC_EXTRACT_LEVEL).As<QComboBox>())
        WritePrivateProfileString(kSection, "WordLevel", IntToString(pLevel->currentIndex()), GetIniPath());
}

LRESULT CExtractWordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (pCommand && str::EqualsNoCase(*pCommand, "Init")) {
        m_bPageLoaded = true;
        m_html.SetBgColor(GetSkinSettings().crButtonBK);
        // If the work started before the page loaded, the count text is written now.
        if (m_state != State::Ready)
            ShowCount();
    }
    return 0;
}

LRESULT CExtractWordDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case ID_START: return OnStart();
    case ID_CANCEL:
        // While running, Cancel only asks the worker to stop; the dialog closes when the worker's
        // final message arrives.
        if (m_state == State::Running)
            m_job.bAbort = true;
        else
            CSkinDialog::OnCancel();
        return 0;
    default: return 0;
    }
}

int CExtractWordDlg::OnStart()
{
    CControlBase* pStart = FindControl(ID_START);
    // Only a Ready dialog starts, so a second click on Start does nothing.
    if (m_state != State::Ready || (pStart && pStart->m_bDisabled))
        return 0;
    if (!LoadExtractLines(m_nLyric, m_strSourcePath, m_lines))
        return -1;
    m_state = State::Running;
    m_nCount = 0;
    ShowCount();
    if (pStart)
        pStart->Disable();
    update();

    m_job.lines = m_lines;
    m_job.pProgress = m_pProgress.get();
    if (m_pMainDict)
        m_job.mainDict.emplace(*m_pMainDict);
    // Read once: the level chosen when the work starts holds for all of it.
    m_job.nLevel = GetPrivateProfileInt(kSection, "WordLevel", 0, GetIniPath());
    m_job.bAbort = false;
    const HWND hSelf = GetSafeHwnd();
    // The worker posts to the window handle instead of calling into the dialog, so every update of
    // the count and state happens on this thread.
    m_job.notify = [hSelf](int nWhat) { ::PostMessage(hSelf, WM_EXTRACT_FINISHED, 0, nWhat); };
    m_worker = std::thread([this, hSelf] {
        const ExtractResult result = RunWordExtract(m_job);
        ::PostMessage(hSelf, WM_EXTRACT_FINISHED, 0, result == ExtractResult::Finished ? 1 : 2);
    });
    return 0;
}

void CExtractWordDlg::ShowCount()
{
    // A write of the whole text replaces any timed write of the count still pending.
    m_bCountPending = false;
    KillTimer(kCountTimer);
    if (!m_bPageLoaded)
        return;
    switch (m_state) {
    case State::Ready: break;
    case State::Running:
        m_html.SetElementHtml("Info", CountHtml("正在提取中，可能需要几分钟时间(已分析", m_nCount, "个单词)..."));
        break;
    case State::Finished:
        m_html.SetElementHtml("Info", CountHtml("提取完成(共提取出", m_nCount, "个单词)!"));
        break;
    case State::Stopped: m_html.SetElementText("Info", ToTraditionalChinese("用户中断")); break;
    }
}

void CExtractWordDlg::OnTimer(UINT nIDEvent)
{
    // Writes at most once per timer period. The first word after a write starts the timer and
    // later words only raise m_nCount, so 50 words within 100 ms give one write.
    if (nIDEvent == kCountTimer && m_bCountPending && m_bPageLoaded && m_state == State::Running)
        m_html.SetElementTextInt("Count", m_nCount);
    KillTimer(nIDEvent);
    m_bCountPending = false;
}

LRESULT CExtractWordDlg::OnExtractFinished(WPARAM, LPARAM lParam)
{
    if (lParam == 0) {
        ++m_nCount;
        if (!m_bCountPending) {
            m_bCountPending = true;
            SetTimer(kCountTimer, kCountMs);
        }
        return 0;
    }
    // The final message is posted only after RunWordExtract has returned, so this join waits at
    // most for the thread to end.
    if (m_worker.joinable())
        m_worker.join();
    if (lParam == 1) {
        m_state = State::Finished;
        // The stores belong to this thread; the worker only collected.
        if (m_pNewWords)
            m_nAdded = AddToNewWordBook(m_job.results, m_pKnown, *m_pNewWords);
        ShowCount();
        EndDialog(IDOK);
    } else {
        m_state = State::Stopped;
        ShowCount();
        CSkinDialog::OnCancel();
    }
    return 0;
}

void CExtractWordDlg::OnCloseButton()
{
    OnCancel();
}

void CExtractWordDlg::OnCancel()
{
    if (m_state != State::Running) {
        CSkinDialog::OnCancel();
        return;
    }
    // Stops before the next sentence; the dialog closes when the worker has stopped.
    m_job.bAbort = true;
}
