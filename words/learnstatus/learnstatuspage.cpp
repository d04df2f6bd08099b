/*
 * Shows the learning status of the current lesson in an HTML view: a two-slice chart per learn and
 * test type, plus counts of words with errors, possibly unfamiliar words and known words. The
 * page's "Init" command marks the view loaded and writes the chart objects. Each activation
 * reloads the lesson's words and results from the word main page and redraws, and nothing is drawn
 * before loading. Clicks in the page arrive as HTML commands: they open settings dialogs, hand the
 * counted word lists to the main page's hooks, reset words with errors, or are forwarded to the
 * main page.
 */
#include "words/learnstatus/learnstatuspage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/learn/learndialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewword/knewworddlg.h"
#include "words/knewwordstore.h"
#include "words/learnstatus/forgettimesetdlg.h"
#include "words/learnstatus/learnstatuscounts.h"
#include "words/mainpage/wordmainpage.h"
#include "words/records/unknewwordsetdlg.h"
#include "words/mainpage/wordmessages.h"
#include "words/wordrecordstore.h"

#include <array>
#include <vector>

namespace {

// Class id of the chart object written into every chart cell.
constexpr const char* kRondagramClsid = "{2B52F346-258C-4D55-BE1C-C8BB6991C157}";
// Chart cell and chart id, in the order the charts are written.
constexpr std::array<std::pair<const char*, const char*>, 8> kCharts = {{
    {"FirstLearn", "FirstLearnChart"},
    {"ExplainLearn", "ExplainLearnChart"},
    {"SpellLearn", "SpellLearnChart"},
    {"ListenLearn", "ListenLearnChart"},
    {"SpellTest", "SpellTestChart"},
    {"ListenTest", "ListenTestChart"},
    {"ExplainTest", "ExplainTestChart"},
    {"FillTest", "FillTestChart"},
}};
constexpr std::array<const char*, 4> kLearnSections = {"FirstLearn", "ExplainLearn", "SpellLearn", "ListenLearn"};
// Test type numbers, in the order of the test entries of kCharts; the learn charts use 0 to 3
// instead.
constexpr std::array<int, 4> kTestTypes = {10, 11, 12, 13};
// The fill test counts the words of the main page's example map instead of the lesson's word list.
constexpr int kFillTestType = 13;
// COLORREFs, red in the low byte: #8fd400 learnt, #fe4819 not learnt.
constexpr COLORREF kLearntColor = 54415;
constexpr COLORREF kRestColor = 1657086;

}  // namespace

CLearnStatusPage::CLearnStatusPage(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_HTML_COMMAND, &CLearnStatusPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CLearnStatusPage::OnPageActivate);
    // Deactivation is answered with 0 and does nothing.
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, &CLearnStatusPage::OnSkinChanged);
    OnMessage(WM_SIZE, &CLearnStatusPage::OnSize);
}

CLearnStatusPage::~CLearnStatusPage() = default;

BOOL CLearnStatusPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    // Null when no word main page is found; most uses below test for that.
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    // Once loaded, the page sends back the "Init" command, which sets m_bPageLoaded.
    m_html.LoadPage(MakeResUrl("LearnStatus.html"), "Init");
    return TRUE;
}

BOOL CLearnStatusPage::PreTranslateMessage(MSG* pMsg)
{
    // Enter is consumed here and reaches neither the dialog nor the view.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

LRESULT CLearnStatusPage::OnSize(WPARAM, LPARAM)
{
    // Before the view exists there is nothing to resize. It leaves the last pixel column free and
    // stays at least 1×1.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height()));
    return 0;
}

LRESULT CLearnStatusPage::OnSkinChanged(WPARAM, LPARAM)
{
    // The page's script can't be called before "Init".
    if (m_bPageLoaded)
        m_html.ExecFuncOneArg("SetBkColor", str::Format("%u", static_cast<unsigned>(GetSkinSettings().crContentBK)),
                              nullptr);
    return 0;
}

void CLearnStatusPage::WriteCharts()
{
    for (const auto& [pszCell, pszChart] : kCharts)
        m_html.SetElementHtml(pszCell, str::Format("<object id=\"%s\" class=\"Rondagram\" classid=\"CLSID:%s\"></object>",
                                                   pszChart, kRondagramClsid));
    // New chart objects get the current background colour right away.
    OnSkinChanged(0, 0);
}

LRESULT CLearnStatusPage::OnPageActivate(WPARAM, LPARAM)
{
    if (!m_pWordMainPage)
        return 0;
    // Reloads the lesson's words and their results into m_WordList and m_Results before redrawing.
    LoadStepWords(*m_pWordMainPage, m_WordList, m_Results, -1, 0, 0);
    ShowLessonTitle(*m_pWordMainPage, &m_html, static_cast<int>(m_WordList.size()));
    RefreshStatus();
    return 0;
}

bool CLearnStatusPage::IsKnown(const std::string& strWord) const
{
    CKnewWordStore* pStore = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr;
    return pStore && pStore->IsKnown(strWord);
}

std::string CLearnStatusPage::LearnTimesIniPath() const
{
    return m_pWordMainPage ? m_pWordMainPage->Context().strIniPath : GetIniPath();
}

void CLearnStatusPage::RefreshStatus()
{
    // Calls made before "Init" are dropped, not queued.
    if (!m_bPageLoaded)
        return;
    // The charts go to the page in one call: each call waits for the page's answer.
    std::vector<CHtmlCtrl::FuncCall> chartCalls{{"RemoveAllItem", {}}};
    for (int k = 0; k < static_cast<int>(kLearnSections.size()); ++k) {
        // nNeeded is the stored "LearnTimes" plus one: with no setting, 2 + 1 = 3 passes per word.
        const int nNeeded =
            GetPrivateProfileInt(kLearnSections[static_cast<std::size_t>(k)], "LearnTimes", 2, LearnTimesIniPath()) + 1;
        // k is both the learn type and the chart index, in kLearnSections order.
        DrawLearnChart(chartCalls, k, nNeeded);
    }
    for (int t : kTestTypes)
        DrawTestChart(chartCalls, t);
    m_html.ExecFuncs(chartCalls);

    m_html.SetElementTextInt("WordCount", static_cast<int>(m_WordList.size()));
    // The three lists are kept so that the click handlers pass exactly the words that were
    // counted.
    m_ErrorWords = SelectWords(m_WordList, [this](const WordInfo& info) {
        return HasLearnErrors(FindWordRounds(m_Results, info.strWord)) != FALSE;
    });
    m_html.SetElementTextInt("ErrorCount", static_cast<int>(m_ErrorWords.size()));
    m_UnknewWords = SelectWords(m_WordList, [this](const WordInfo& info) {
        return IsUnfamiliarWord(FindWordRounds(m_Results, info.strWord)) != FALSE;
    });
    m_html.SetElementTextInt("UnknewCount", static_cast<int>(m_UnknewWords.size()));
    m_KnewWords = SelectWords(m_WordList, [this](const WordInfo& info) { return IsKnown(info.strWord); });
    m_html.SetElementTextInt("KnewWordCount", static_cast<int>(m_KnewWords.size()));
    // Also true for an empty lesson, where both sizes are 0.
    if (m_WordList.size() == m_KnewWords.size())
        m_html.SetElementText("Info", "本课程所有单词都已掌握，请选择其它课程!");
}

void CLearnStatusPage::DrawLearnChart(std::vector<CHtmlCtrl::FuncCall>& calls, int nType, int nNeeded)
{
    const LearnChartCounts counts = CountLearnChart(
        m_WordList, m_Results, [this](const std::string& word) { return IsKnown(word); }, nType, nNeeded);
    AddChartItems(calls, nType, counts.nLearnt, counts.nRest);
}

void CLearnStatusPage::DrawTestChart(std::vector<CHtmlCtrl::FuncCall>& calls, int nType)
{
    std::vector<std::string> words;
    if (nType == kFillTestType) {
        // Without a main page the fill test has no words, which gives a 0 and 0 chart.
        if (m_pWordMainPage)
            for (const auto& [word, examples] : m_pWordMainPage->DictExampleMap)
                words.push_back(word);
    } else {
        for (const auto& [key, info] : m_WordList)
            words.push_back(info.strWord);
    }
    const LearnChartCounts counts =
        CountTestChart(words, m_Results, [this](const std::string& word) { return IsKnown(word); }, nType);
    AddChartItems(calls, nType, counts.nLearnt, counts.nRest);
}

void CLearnStatusPage::AddChartItems(std::vector<CHtmlCtrl::FuncCall>& calls, int nType, int nLearnt, int nRest)
{
    // Each chart gets two slices keyed by nType: the learnt slice first, then the rest.
    calls.push_back({"AddItem", {IntToString(nType), "已学会", str::Format("%u", static_cast<unsigned>(kLearntColor)),
                                 IntToString(nLearnt)}});
    calls.push_back({"AddItem", {IntToString(nType), "未学会", str::Format("%u", static_cast<unsigned>(kRestColor)),
                                 IntToString(nRest)}});
}

void CLearnStatusPage::RelearnErrorWords()
{
    if (m_pWordMainPage) {
        const WordModuleContext& context = m_pWordMainPage->Context();
        for (const auto& [word, record] : m_Results) {
            // Only records with learn errors are reset. Each such word is also removed from the
            // known words, so it counts as unlearnt again.
            if (!HasLearnErrors(record))
                continue;
            if (context.pWordRecordStore)
                context.pWordRecordStore->ResetWordResults(word);
            if (context.pKnewWordStore)
                context.pKnewWordStore->RemoveWord(word);
        }
    }
    // Re-activation reloads words and results, so the charts show the reset.
    SendMessage(WM_PAGE_ACTIVATE, 0, 0);
}

void CLearnStatusPage::ShowWordList(const char* pszCountId, const char* pszEmptyText, const WordInfoMap& words)
{
    std::string strCount;
    m_html.GetElementText(pszCountId, strCount);
    // The count is read back from the page, so it is the one from the last RefreshStatus. Below 1,
    // only the message is shown.
    if (str::ToInt(strCount) < 1) {
        ShowMessageBox(pszEmptyText);
        return;
    }
    if (m_pWordMainPage && m_pWordMainPage->Hooks().relearnWords)
        m_pWordMainPage->Hooks().relearnWords(*m_pWordMainPage, words);
    // Redrawn after the hook, since it may have changed records or known words.
    RefreshStatus();
}

LRESULT CLearnStatusPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    auto is = [&strCommand](const char* pszName) { return str::EqualsNoCase(strCommand, pszName); };
    // SendMessage is synchronous, so the local copy stays alive while the main page handles it.
    auto forward = [this](std::string strForward) {
        if (m_pWordMainPage)
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
    };
    WordModuleHooks* pHooks = m_pWordMainPage ? &m_pWordMainPage->Hooks() : nullptr;

    if (is("Init")) {
        // Set before WriteCharts, whose OnSkinChanged call needs it.
        m_bPageLoaded = true;
        WriteCharts();
        if (m_pWordMainPage)
            m_pWordMainPage->SendMessage(WM_SHOW_FIRST_SUBPAGE, 0, 0);
        // Converts the loaded page's text to Traditional Chinese when the program uses it.
        if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
            m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    } else if (is("Click_ShowDetail")) {
        if (pHooks && pHooks->showWordDetailRecord)
            pHooks->showWordDetailRecord(*m_pWordMainPage);
        // Re-activation reloads the results, which the detail view may have changed.
        SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    } else if (is("Click_ShowErrorWord")) {
        ShowWordList("ErrorCount", "没有记错或者忘记的单词!", m_ErrorWords);
    } else if (is("Click_ReLearnErrorWord") || is("Click_ReLearnUnknewWord")) {
        // Both relearn the words with errors, as the learner has always known them to.
        RelearnErrorWords();
    } else if (is("Click_ShowUnknewWord")) {
        ShowWordList("UnknewCount", "没有可能不熟悉的单词!", m_UnknewWords);
    } else if (is("Click_SetUnknewWord")) {
        // This dialog gets the settings path of the main page's context.
        CUnknewWordSetDlg dlg(LearnTimesIniPath(), this);
        dlg.DoModal();
    } else if (is("Click_ShowKnewWord")) {
        if (pHooks && pHooks->showKnewWords)
            pHooks->showKnewWords(*m_pWordMainPage, m_KnewWords);
        RefreshStatus();
    } else if (is("Click_SetForgetTime")) {
        // Built without a path, so it edits the program's own settings file.
        CForgetTimeSetDlg dlg(this);
        dlg.DoModal();
    } else if (is("Click_SelectBook")) {
        forward(strCommand);
    } else if (is("Click_ShowAllRecord")) {
        CKnewWordDlg dlg(m_pWordMainPage, this);
        dlg.DoModal();
    } else if (str::EqualsNoCase(str::Left(strCommand, 10), "Click_btn_")) {
        forward(str::Mid(strCommand, 10));
    }
    return 0;
}
