#include "words/learn/explainlearnpage.h"

#include "common/wrappers/voxtrelctrl.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"
#include "words/choices/wrongchoices.h"
#include "words/learn/learnpanel.h"
#include "words/sounds/wordsounds.h"
#include "words/mainpage/wordmainpage.h"

#include <algorithm>

namespace {

// Fewer words than this give too few different wrong answers to learn from.
constexpr std::size_t kMinPoolWords = 5;

}  // namespace

CExplainLearnPage::CExplainLearnPage(QWidget* pParent)
    : CWordLearnPage(WordLastWordPageTemplate(IDD), "ExplainLearn.html", "ExplainLearn", 1, true, pParent)
{
}

CExplainLearnPage::~CExplainLearnPage() = default;

BOOL CExplainLearnPage::PreTranslateMessage(MSG* pMsg)
{
    // Return is swallowed here and never reaches the base page.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

void CExplainLearnPage::WritePanel()
{
    WriteGlyphoraAppName(m_pParent);
    std::string strWord;
    // Rewriting the panel replaces the "Word" element, so its text is read first and put back
    // afterwards.
    m_html.GetElementText("Word", strWord);
    m_html.SetElementHtml("Panel", RoundedPanel("<table width=\"100%\" border=0 cellspacing=0 cellpadding=0><tr>"
                                                "<td width=10></td><td width=120>" +
                                                std::string(kGlyphoraObject) +
                                                "</td><td height=100 align=center>"
                                                "<p id=\"Word\" class=\"Word\"></p></td></tr></table>"));
    if (!strWord.empty())
        m_html.SetElementText("Word", strWord);
}

void CExplainLearnPage::ReadSettings()
{
    ReadPassSettings();
    // Any stored value is clamped to 0 or 1, and the matching radio is checked in the page.
    m_nLearnMode = std::clamp(ReadSetting("LearnType", MODE_WORD), 0, 1);
    m_bShowImage = ReadSetting("ShowImage", 0) != 0;
    ShowCheck(str::Format("LearnType_radio%d", m_nLearnMode).c_str(), true);
    ShowCheck("chk_ShowImage", m_bShowImage);
}

void CExplainLearnPage::Activate()
{
    if (!m_pParent)
        return;
    m_shownChoices.clear();
    // Clearing the step words makes OnCommand ignore answer, forgot and knew clicks until Activate
    // runs with a large enough pool.
    if (m_pParent->ChoicePool.size() < kMinPoolWords) {
        m_StepWords.clear();
        m_html.SetElementText("Word", Localized("本课程单词数量太少，不适合这种学习模式!"));
        m_html.SetElementHtml("AnswerList", "");
        return;
    }
    // The next BuildChoices rebuilds the choice texts from the current pool.
    m_ChoiceTexts.clear();
    LoadStepWords(*m_pParent, m_StepWords, m_ResultMap, m_nLearnType, m_nPasses, TRUE);
    ShowProgress();
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->SetEnglishVoice(m_nVoiceNumber);
    m_html.SetElementText("IForgot", Localized("不记得了"));
    // With the current word cleared, ShowQuestion hands an empty previous word to
    // PickForgottenWord.
    m_CurWord.Clear();
    ShowQuestion();
}

void CExplainLearnPage::Deactivate()
{
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->Stop();
    StopTimer(TIMER_COUNT_SECONDS);
    StopTimer(TIMER_REPEAT_WORD);
    m_nSpeakCountdown = 0;
}

std::string CExplainLearnPage::ChoiceText(const WordInfo& word) const
{
    // In word mode the choices are explanations; otherwise they are words.
    return m_nLearnMode == MODE_WORD ? word.strExplain : word.strWord;
}

void CExplainLearnPage::ShowQuestion()
{
    StopTimer(TIMER_COUNT_SECONDS);
    // Answer clicks stay ignored until BuildChoices draws the right slot for the new word.
    m_nRightSlot = -1;
    // A new word starts without a miss, however the last one ended.
    m_bMissed = FALSE;
    m_shownChoices.clear();
    if (m_StepWords.empty()) {
        m_html.SetElementText("Word", Localized("本课程的词义强化已经完成!"));
        m_html.SetElementHtml("Info", "");
        m_html.SetElementHtml("AnswerList", "");
        ShowPicture("");
        return;
    }
    const std::string strShown = m_CurWord.strWord;
    PickForgottenWord(*m_pParent, m_CurWord, m_StepWords, strShown);
    if (m_nLearnMode == MODE_WORD) {
        ShowInfo(&m_html, Localized("您记得这个单词的词义吗？"), "blue");
        m_html.SetElementHtml("Word", WordHtml(m_pParent, m_CurWord.strWord));
        SpeakWordRepeatedly();
    } else {
        ShowInfo(&m_html, Localized("您记得这个单词吗？"), "blue");
        m_html.SetElementText("Word", m_CurWord.strExplain);
    }
    m_html.SetElementHtml("AnswerList", "");
    ShowPicture(m_bShowImage ? m_CurWord.strWord : std::string());
    m_nSeconds = 0;
    StartTimer(TIMER_COUNT_SECONDS, 1000);
    BuildChoices();
}

void CExplainLearnPage::BuildChoices()
{
    // Choices already drawn for this word are kept.
    if (m_nRightSlot != -1)
        return;
    // The seconds run on until the learner picks, so that a right pick records the time
    // the word took.
    const WordInfoMap& pool = m_pParent->ChoicePool;
    // A pool smaller than kChoiceCount gives no rows, and m_nRightSlot stays -1, so no pick
    // counts.
    if (pool.size() < static_cast<std::size_t>(kChoiceCount))
        return;
    ShowInfo(&m_html, Localized("请选择答案！"), "blue");
    // The pool's texts are numbered from 1 in pool order and kept until a mode change or the next
    // Activate clears them.
    if (m_ChoiceTexts.empty())
        for (const auto& [key, word] : pool)
            m_ChoiceTexts.emplace(static_cast<int>(m_ChoiceTexts.size()) + 1, ChoiceText(word));
    m_nRightSlot = DrawRightSlot(kChoiceCount);
    m_shownChoices = DrawChoiceSlots(m_ChoiceTexts, ChoiceText(m_CurWord), kChoiceCount, m_nRightSlot);

    const std::string strWhite = ColorToHtml(0xFFFFFF);
    const std::string strHover = ColorToHtml(GetSkinSettings().crPageBK);
    std::string html = "<table width=98% border=0 cellspacing=0 cellpadding=0>";
    for (int i = 0; i < kChoiceCount; ++i) {
        const std::string& text = m_shownChoices[static_cast<std::size_t>(i)];
        // A pool with too few different texts leaves a slot empty; it gets no row.
        if (text.empty() && i != m_nRightSlot)
            continue;
        // Row ids count from 0 and the labels from 1: the row with id Answer3 is labelled 4.
        // OnCommand takes the command's last digit as the row, which fits one-digit indexes.
        html += str::Format("<tr id=\"Answer%d\" class=\"td_Answer\" style=\"background:%s\" "
                            "onmouseover=\"this.style.background='%s'\" onmouseout=\"this.style.background='%s'\" "
                            "onclick=\"external.OnHtmlClick(this.id)\">",
                            i, strWhite.c_str(), strHover.c_str(), strWhite.c_str());
        html += str::Format("<td class=\"td_index\">%d</td>", i + 1);
        html += str::Format(m_nLearnMode == MODE_WORD ? "<td class=\"td_Explain\">%s</td>" : "<td class=\"td_Word\">%s</td>",
                            HtmlEscape(text).c_str());
        html += "</tr>";
    }
    html += "</table>";
    m_html.SetElementHtml("AnswerList", html);
}

void CExplainLearnPage::OnForgot()
{
    m_bMissed = TRUE;
    std::string strText;
    m_html.GetElementText("IForgot", strText);
    // The button toggles: the first press reveals the answer with examples and records the miss,
    // and the second press, now labelled "记住了", moves on to the next word.
    if (str::Trimmed(strText) == Localized("不记得了")) {
        ShowInfo(&m_html, Localized("请学习这个单词！"), "red");
        m_html.SetElementText("IForgot", Localized("记住了"));
        if (CVoxtrelCtrl* pSpeech = Speech())
            pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
        const std::string strHead = m_nLearnMode == MODE_WORD
                                        ? Localized("词义: ") + HtmlEscape(m_CurWord.strExplain)
                                        : Localized("单词: ") + HtmlEscape(m_CurWord.strWord);
        m_html.SetElementHtml("AnswerList",
                              "<div class=\"Explain\">" + strHead + "</div>" + MakeExamplesHtml(*m_pParent, m_CurWord));
        // The choice rows are gone, so the right slot is cleared and later answer clicks are
        // ignored.
        m_nRightSlot = -1;
        m_shownChoices.clear();
        RecordAnswer("F", 0);
        RecordError();
        ShowProgress();
    } else {
        m_html.SetElementText("IForgot", Localized("不记得了"));
        // TRUE here is the same flag a right pick passes while the word is still short of its
        // passes.
        AdvancePendingWord(*m_pParent, m_StepWords, TRUE);
        ShowLastWord();
        ShowQuestion();
    }
}

void CExplainLearnPage::OnAnswer(int nRow)
{
    // Rows are only clickable while they are shown.
    if (m_nRightSlot < 0)
        return;
    if (nRow == m_nRightSlot) {
        PlaySoundIfOn(kRightSound);
        // Only a word picked right without a miss records a pass with its seconds. It advances
        // with FALSE once its R counter for m_nLearnType reaches m_nPasses, so with m_nPasses 2
        // the second clean pass gives FALSE.
        if (!m_bMissed) {
            const WordRounds record = RecordAnswer("P", m_nSeconds);
            AdvancePendingWord(*m_pParent, m_StepWords, record.GetCounter(m_nLearnType).R >= m_nPasses ? FALSE : TRUE);
            ShowProgress();
        } else {
            AdvancePendingWord(*m_pParent, m_StepWords, TRUE);
        }
        m_bMissed = FALSE;
        ShowLastWord();
        ShowQuestion();
        return;
    }
    // A wrong pick keeps the same rows live so the learner can pick again, but the word now counts
    // as missed.
    m_bMissed = TRUE;
    RecordAnswer("E", 0);
    RecordError();
    ShowProgress();
    PlaySoundIfOn(kWrongSound);
    ShowPicture(m_CurWord.strWord);
    ShowInfo(&m_html, Localized("不正确，请重新选择！点击【不记得了】，可以了解详细单词信息！"), "red");
}

void CExplainLearnPage::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == TIMER_REPEAT_WORD) {
        // The repeat timer is one-shot: it is stopped before the word is spoken again.
        StopTimer(nIDEvent);
        RepeatWord();
        return;
    }
    CWordLearnPage::OnTimer(nIDEvent);
}

void CExplainLearnPage::OnCommand(const std::string& strCommand)
{
    auto is = [&strCommand](const char* pszName) { return str::EqualsNoCase(strCommand, pszName); };
    // Pass-setting commands are handled first and end the dispatch.
    if (OnPassSettingCommand(strCommand))
        return;
    if (is("Init")) {
        ReadSettings();
    } else if (is("Click_chk_ShowImage")) {
        m_bShowImage = m_html.IsElementChecked("chk_ShowImage") != FALSE;
        WriteSetting("ShowImage", m_bShowImage ? 1 : 0);
        ShowPicture(m_bShowImage ? m_CurWord.strWord : std::string());
    } else if (str::Find(str::ToLower(strCommand), "radioclick_learntype_radio") >= 0) {
        // The last character selects the mode: "...radio1" gives 1, and anything else is clamped
        // into 0..1.
        const int nMode = std::clamp(strCommand.back() - '0', 0, 1);
        if (nMode != m_nLearnMode) {
            m_nLearnMode = nMode;
            // The kind of choice changes with the mode, so the cached texts and the drawn slot are
            // dropped before the question is shown again.
            m_nRightSlot = -1;
            m_ChoiceTexts.clear();
            WriteSetting("LearnType", m_nLearnMode);
            if (!m_StepWords.empty())
                ShowQuestion();
        }
    } else if (is("Click_SpeechWord")) {
        if (CVoxtrelCtrl* pSpeech = Speech())
            pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
    } else if (is("Click_IForgot")) {
        if (!m_StepWords.empty())
            OnForgot();
    } else if (str::EqualsNoCase(str::Left(strCommand, 12), "Click_Answer")) {
        // 12 is the length of "Click_Answer", so a digit must follow it.
        if (!m_StepWords.empty() && strCommand.size() > 12)
            OnAnswer(strCommand.back() - '0');
    } else if (is("Click_IKnew")) {
        if (m_StepWords.empty())
            return;
        PlaySoundIfOn(kRightSound);
        // A word claimed as known is recorded as "K" and advanced with FALSE, like a right pick
        // that reached its passes.
        RecordAnswer("K", 0);
        AdvancePendingWord(*m_pParent, m_StepWords, FALSE);
        ShowProgress();
        ShowLastWord();
        m_html.SetElementText("IForgot", Localized("不记得了"));
        ShowQuestion();
    } else if (m_pParent) {
        HandleSpeechCommand(*m_pParent, &m_CurWord, strCommand);
    }
}
