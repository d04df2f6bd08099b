#include "words/records/wordallrecordpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"

#include <algorithm>
#include <ctime>

namespace {

// The local day nDaysBack whole days before `now`.
std::tm DaysBefore(std::tm now, int nDaysBack)
{
    now.tm_mday -= nDaysBack;
    now.tm_isdst = -1;
    std::mktime(&now);
    return now;
}

std::string ColorValue(COLORREF color)
{
    return str::Format("%u", static_cast<unsigned>(color));
}

}  // namespace

CWordAllRecordPage::CWordAllRecordPage(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_SIZE, &CWordAllRecordPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CWordAllRecordPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordAllRecordPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, &CWordAllRecordPage::OnSkinChanged);
    OnMessage(WM_CHART_CLICK, &CWordAllRecordPage::OnChartClick);
}

CWordAllRecordPage::~CWordAllRecordPage() = default;

BOOL CWordAllRecordPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordAllRecord.html"), "Init");
    return TRUE;
}

LRESULT CWordAllRecordPage::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg) {
        m_html.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
        m_html.update();
        DrawChart();
    }
    return 0;
}

void CWordAllRecordPage::WriteChartObject()
{
    if (!m_bPageLoaded)
        return;
    // Lengths carry their unit: a page in standards mode ignores a bare number.
    m_html.SetElementHtml("ChartOcx",
                          str::Format("<object id=\"Stackora\" style=\"width:%dpx;height:%dpx;margin-top:12px;\" "
                                      "classid=\"CLSID:{8F0E8591-74EA-46E8-8C8F-041EE0A4CFE1}\"></object>",
                                      static_cast<int>(width() * 0.95), static_cast<int>(height() * 0.82)));
}

void CWordAllRecordPage::DrawChart()
{
    if (!m_bPageLoaded)
        return;
    // Each script call waits for the page, and the page's own events (its load, a
    // resize) may ask for a drawing meanwhile. A drawing started inside another would
    // write a new chart that the outer one goes on filling from the middle: it is done
    // once the current one is finished instead.
    if (m_bDrawing) {
        m_bRedrawPending = true;
        return;
    }
    m_bDrawing = true;
    do {
        m_bRedrawPending = false;
        DrawChartOnce();
    } while (m_bRedrawPending);
    m_bDrawing = false;
}

void CWordAllRecordPage::DrawChartOnce()
{
    WriteChartObject();
    m_DayWords.clear();
    m_html.ExecFuncOneArg("SetGraphType", "1", nullptr);
    m_html.ExecFuncOneArg("SetBkColor", ColorValue(kRecordChartBkColor), nullptr);
    const WordModuleContext* pContext = m_pWordMainPage ? &m_pWordMainPage->Context() : nullptr;
    const std::tm now = pContext && pContext->clock ? pContext->clock() : CurrentLocalTime();
    for (int i = 0; i < kRecordChartDays; ++i) {
        const std::tm day = DaysBefore(now, kRecordChartDays - 1 - i);
        m_html.ExecFuncTwoArgs("SetItemTitle", IntToString(i), FormatStoreTime(day, "%d"), nullptr);
        WordBriefMap words;
        if (pContext && pContext->pKnewWordStore)
            pContext->pKnewWordStore->LoadDayWords(FormatStoreTime(day, "%Y-%m-%d"), words, false);
        const int nCount = static_cast<int>(words.size());
        m_DayWords[i] = std::move(words);
        m_html.ExecFunc("SetSubItemInfo",
                        {IntToString(i), "0", "", ColorValue(kRecordBarColor), IntToString(nCount)}, nullptr);
    }
}

LRESULT CWordAllRecordPage::OnPageActivate(WPARAM, LPARAM)
{
    DrawChart();
    return 0;
}

LRESULT CWordAllRecordPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_bPageLoaded)
        m_html.ExecFuncOneArg("SetBkColor", ColorValue(kRecordChartBkColor), nullptr);
    return 0;
}

LRESULT CWordAllRecordPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    if (str::EqualsNoCase(cmd, "Init")) {
        m_bPageLoaded = true;
        WriteChartObject();
        if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
            m_html.ExecFuncNoArgs("GB2Big5", nullptr);
        // The page may load after the activation that should have drawn the chart.
        DrawChart();
    } else if (str::EqualsNoCase(cmd, "Click_ShowAllRecord")) {
        if (m_pWordMainPage && m_pWordMainPage->Hooks().showAllRecords)
            m_pWordMainPage->Hooks().showAllRecords(*m_pWordMainPage);
    } else if (str::EqualsNoCase(cmd, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            std::string strForward = cmd;
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    } else if (str::EqualsNoCase(str::Left(cmd, 11), "ChartClick:")) {
        // The page's own bars, drawn while the chart control is not installed.
        const std::vector<std::string> parts = str::Split(cmd, ':');
        if (parts.size() == 3)
            OnChartClick(static_cast<WPARAM>(str::ToInt(parts[1])), str::ToInt(parts[2]));
    }
    return 0;
}

LRESULT CWordAllRecordPage::OnChartClick(WPARAM wParam, LPARAM)
{
    const auto it = m_DayWords.find(static_cast<int>(wParam));
    if (it == m_DayWords.end() || it->second.empty() || !m_pWordMainPage || !m_pWordMainPage->Hooks().reExamine)
        return 0;
    // A copy: the dialog may redraw this page while it runs. No stages: nothing of such a
    // run goes into the review schedule.
    const WordBriefMap words = it->second;
    m_pWordMainPage->Hooks().reExamine(*m_pWordMainPage, words, nullptr);
    return 0;
}
