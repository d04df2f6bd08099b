/*
 * Shows the review schedule as a chart on "WordReview.html" and starts re-examinations from it.
 * Each activation, or a re-examination the hook reports true for, reloads the known words into a
 * CReviewSchedule, updates the main page's badge and sets a due and a done bar for each of the ten
 * stages. A bar click or the review-all button hands words to the main page's reExamine hook with
 * a map from each lower-cased word to its stage value; the error-word button passes none. Chart
 * calls wait until the page's Init sets m_bPageLoaded.
 */
#include "words/review/wordreviewpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"
#include "words/steps/wordrandom.h"
#include "words/worderrorstore.h"

#include <array>

namespace {

constexpr std::array<const char*, kReviewStageCount> kStageTitles = {"8小时", "1天",  "2天",  "4天",  "7天",
                                                                     "15天",  "30天", "60天", "100天", "180天"};
// COLORREFs: red in the low byte. On screen #fe4819 and #8fd400.
constexpr COLORREF kDueColor = 0x1948FE;
constexpr COLORREF kDoneColor = 0x00D48F;

// Bucket index to stage value, e.g. 3 gives 4 days; the index must be 0 to 9.
int StageValue(int nStage)
{
    return ReviewStageValues[static_cast<std::size_t>(nStage)];
}

}  // namespace

CWordReviewPage::CWordReviewPage(QWidget* pParent) : CPropertyPageEx2(WordSubPageTemplate(IDD), pParent)
{
    OnMessage(WM_SIZE, &CWordReviewPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CWordReviewPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordReviewPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, &CWordReviewPage::OnSkinChanged);
    OnMessage(WM_CHART_CLICK, &CWordReviewPage::OnChartClick);
}

CWordReviewPage::~CWordReviewPage() = default;

BOOL CWordReviewPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordReview.html"), "Init");
    return TRUE;
}

LRESULT CWordReviewPage::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg) {
        // The HTML control fills the page less one pixel each way, never below 1×1; once loaded,
        // the chart object is rebuilt at the new size and redrawn from the last classification.
        m_html.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
        if (m_bPageLoaded) {
            WriteChartObject();
            DrawReviewChart(0);
        }
    }
    return 0;
}

void CWordReviewPage::ApplySkinColors()
{
    if (!m_bPageLoaded)
        return;
    const SkinSettings& skin = GetSkinSettings();
    m_html.ExecFunc("ApplySkinColors",
                    {ColorToHtml(skin.crTitleBK), ColorToHtml(skin.crButtonBK), ColorToHtml(skin.crPageBK)}, nullptr);
}

LRESULT CWordReviewPage::OnSkinChanged(WPARAM, LPARAM)
{
    ApplySkinColors();
    return 0;
}

void CWordReviewPage::WriteChartObject()
{
    if (!m_bPageLoaded)
        return;
    // Lengths carry their unit: a page in standards mode ignores a bare number.
    const int nWidth = static_cast<int>(width() * 0.95);
    // An 800×600 page gives a 760×480 chart, both truncated to whole pixels.
    const int nHeight = static_cast<int>(height() * 0.8);
    m_html.SetElementHtml("ChartOcx",
                          str::Format("<object id=\"Stackora\" style=\"width:%dpx;height:%dpx;margin-top:12px;\" "
                                      "classid=\"CLSID:{8F0E8591-74EA-46E8-8C8F-041EE0A4CFE1}\"></object>",
                                      nWidth, nHeight));
}

void CWordReviewPage::ClassifyReviewWords()
{
    KnewWordRecordMap words;
    if (m_pWordMainPage && m_pWordMainPage->Context().pKnewWordStore)
        words = m_pWordMainPage->Context().pKnewWordStore->LoadAllWords();
    // A clock in the context replaces the local time, so classification can run at a chosen
    // moment; with no store every bucket ends empty.
    const StoreClock clock = m_pWordMainPage ? m_pWordMainPage->Context().clock : StoreClock();
    m_schedule.Classify(words, clock ? clock() : CurrentLocalTime());
    // The main page's badge is 1 while any stage has a due word and 0 otherwise.
    if (m_pWordMainPage)
        m_pWordMainPage->SetReviewBadge(m_schedule.AnyDue() ? 1 : 0);
}

void CWordReviewPage::SetChartSubItem(int nItem, int nSubItem, const std::string& strTitle, COLORREF crColor,
                                      int nValue)
{
    if (!m_bPageLoaded)
        return;
    // The colour goes to the page as a decimal number of the unchanged COLORREF value.
    m_html.ExecFunc("SetSubItemInfo",
                    {IntToString(nItem), IntToString(nSubItem), strTitle, str::Format("%u", static_cast<unsigned>(crColor)),
                     IntToString(nValue)},
                    nullptr);
}

void CWordReviewPage::DrawReviewChart(int bReclassify)
{
    // Reclassifying runs even before the page has loaded, so the badge stays current; only the
    // drawing waits.
    if (bReclassify)
        ClassifyReviewWords();
    if (!m_bPageLoaded)
        return;
    for (int i = 0; i < kReviewStageCount; ++i) {
        m_html.ExecFuncTwoArgs("SetItemTitle", IntToString(i), kStageTitles[static_cast<std::size_t>(i)], nullptr);
        SetChartSubItem(i, 0, "应该复习", kDueColor, m_schedule.GetDueCount(i));
        SetChartSubItem(i, 1, "已经复习", kDoneColor, m_schedule.GetDoneCount(i));
    }
}

LRESULT CWordReviewPage::OnPageActivate(WPARAM, LPARAM)
{
    DrawReviewChart(1);
    return 0;
}

void CWordReviewPage::FillPage()
{
    // Marked loaded first, since every chart call before this returns at once.
    m_bPageLoaded = true;
    ApplySkinColors();
    WriteChartObject();
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    // The page may load after the activation that should have drawn the chart.
    DrawReviewChart(0);
}

void CWordReviewPage::AddBucketToReExamList(WordBriefMap& list, int nStageValue, const WordBriefMap& records)
{
    for (const auto& [key, record] : records) {
        // Numbering continues from the list's end, so several buckets join into one list numbered
        // from 1; a word met twice keeps the last stage value.
        list.emplace(static_cast<int>(list.size()) + 1, record);
        m_ReExamStageMap[str::ToLower(record.strWord)] = nStageValue;
    }
}

void CWordReviewPage::OpenReExamineDlg(const WordBriefMap& words)
{
    if (!m_pWordMainPage || !m_pWordMainPage->Hooks().reExamine)
        return;
    // The hook gets a copy of the stage map; on a true result the schedule is reclassified and
    // drawn again.
    const ReExamStageMap stages = m_ReExamStageMap;
    if (m_pWordMainPage->Hooks().reExamine(*m_pWordMainPage, words, &stages))
        DrawReviewChart(1);
}

void CWordReviewPage::ReviewErrorWords()
{
    if (!m_pWordMainPage)
        return;
    WordBriefMap words;
    if (CWordErrorStore* pStore = m_pWordMainPage->Context().pWordErrorStore)
        pStore->GetReviewErrorWords(words);
    // Error words go in shuffled order and without a stage map.
    ShuffleBriefWords(words);
    if (m_pWordMainPage->Hooks().reExamine)
        m_pWordMainPage->Hooks().reExamine(*m_pWordMainPage, words, nullptr);
}

LRESULT CWordReviewPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    if (str::EqualsNoCase(strCommand, "Init")) {
        ClassifyReviewWords();
        FillPage();
    } else if (str::EqualsNoCase(strCommand, "Click_ReviewAllWord")) {
        // The map is rebuilt from empty, then each bucket's due words are added in stage order: 2
        // due in bucket 0 and 1 in bucket 3 give questions 1 and 2 at stage 0 and question 3 at
        // stage 4.
        m_ReExamStageMap.clear();
        WordBriefMap list;
        for (int i = 0; i < kReviewStageCount; ++i)
            AddBucketToReExamList(list, StageValue(i), CountReviewBucket(i, StageValue(i), kReviewDue));
        OpenReExamineDlg(list);
    } else if (str::EqualsNoCase(strCommand, "Click_ReviewErrorWord")) {
        ReviewErrorWords();
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            std::string strForward = strCommand;
            // Book selection belongs to the main page, which gets the same command.
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    } else if (str::EqualsNoCase(str::Left(strCommand, 11), "ChartClick:")) {
        // The page's own bars, drawn while the chart control is not installed.
        const std::vector<std::string> parts = str::Split(strCommand, ':');
        // "ChartClick:3:0" asks for the due words of bucket 3, as a click on the chart control
        // would.
        if (parts.size() == 3)
            OnChartClick(static_cast<WPARAM>(str::ToInt(parts[1])), str::ToInt(parts[2]));
    }
    return 0;
}

LRESULT CWordReviewPage::OnChartClick(WPARAM wParam, LPARAM lParam)
{
    const int nItem = static_cast<int>(wParam);
    WordBriefMap list;
    // The item is the bucket index and lParam the kind, 0 due or 1 done; an item out of range
    // opens the dialog on an empty list.
    if (nItem >= 0 && nItem < kReviewStageCount)
        AddBucketToReExamList(list, StageValue(nItem), CountReviewBucket(nItem, StageValue(nItem), static_cast<int>(lParam)));
    OpenReExamineDlg(list);
    return 0;
}
