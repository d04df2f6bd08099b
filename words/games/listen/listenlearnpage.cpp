/*
 * A listening drill built on CDictationPage, filling in its hooks for picking, asking, the timer,
 * wrong answers, the explanation, settings and commands. Asking a word speaks it once and, while
 * more speaks remain, starts kRepeatTimer with the word's spoken length plus a pause; each tick
 * speaks again and arms the timer anew until the count runs down. StopRepeating kills the timer
 * and zeroes the interval, and runs on hiding and through StopAsking. ShowLength and SpeechTimes
 * are read with ReadSetting and saved whenever the learner changes them.
 */
#include "words/games/listen/listenlearnpage.h"

#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "words/games/common/meaningtext.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"

#include <algorithm>

namespace {

const DictationPageKind kListenKind = {CListenLearnPage::IDD, "ListenLearn", "ListenLearn.html", 3, "Word",
                                       "本课程的听写强化已经完成!"};
// Added to a word's speaking time before it is heard again, in seconds.
constexpr double kRepeatPause = 0.4;

}  // namespace

CListenLearnPage::CListenLearnPage(QWidget* pParent) : CDictationPage(kListenKind, pParent) {}

CListenLearnPage::~CListenLearnPage() = default;

WordInfo CListenLearnPage::PickNextWord()
{
    // Always the first pending word; answered words go to the end.
    if (m_pWordMainPage)
        m_pWordMainPage->m_nCurKey = 1;
    // Gives an empty WordInfo when no pending word has key 1.
    const auto it = m_PendingWords.find(1);
    return it == m_PendingWords.end() ? WordInfo() : it->second;
}

void CListenLearnPage::ShowMask()
{
    if (m_bPageLoaded)
        m_html.SetElementText("Word", m_bShowLength ? MaskLetters(m_CurWord.strWord) : std::string(" "));
}

void CListenLearnPage::StopRepeating()
{
    KillTimer(kRepeatTimer);
    m_nRepeatInterval = 0;
}

void CListenLearnPage::AskWord(bool bFirstTime)
{
    ShowMask();
    // A repeated ask only redraws the mask, without speaking or touching the timer.
    if (!bFirstTime)
        return;
    m_speaker.Speak(m_CurWord.strWord);
    // Asked after speaking, so that the time is the one of the word just heard (a
    // recording answers only for the word it has just played).
    m_dWordDuration = m_speaker.Duration(m_CurWord.strWord) + kRepeatPause;
    // The word is heard SpeechTimes + 1 times in all: with SpeechTimes 2 the count is 3, one speak
    // here and one per tick while the count, after it is lowered, stays above 1.
    m_nSpeaksLeft = m_nSpeechTimes + 1;
    if (m_nSpeaksLeft > 1) {
        // In ms, at least 1; e.g. a word 0.6 s long plus the 0.4 s pause gives 1000 ms.
        m_nRepeatInterval = std::max(1, static_cast<int>(m_dWordDuration * 1000));
        SetTimer(kRepeatTimer, static_cast<UINT>(m_nRepeatInterval));
    }
}

void CListenLearnPage::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kRepeatTimer) {
        CDictationPage::OnTimer(nIDEvent);
        return;
    }
    // The timer is killed on each tick and armed again below, so every tick speaks once and no
    // tick is left over after the last speak.
    StopRepeating();
    m_speaker.Speak(m_CurWord.strWord);
    --m_nSpeaksLeft;
    if (m_nSpeaksLeft > 1) {
        m_nRepeatInterval = std::max(1, static_cast<int>(m_dWordDuration * 1000));
        SetTimer(kRepeatTimer, static_cast<UINT>(m_nRepeatInterval));
    }
}

void CListenLearnPage::OnWrongAnswer()
{
    // A word heard wrong is not known after all.
    if (m_pWordMainPage && m_pWordMainPage->Context().pKnewWordStore)
        m_pWordMainPage->Context().pKnewWordStore->RemoveWord(m_CurWord.strWord);
}

void CListenLearnPage::ShowExplanation()
{
    if (!m_pWordMainPage || !m_bPageLoaded)
        return;
    // The meaning is escaped with HtmlEscape because it goes into markup; the example sentences
    // follow the meaning.
    m_html.SetElementHtml("Example", "<DIV class=\"JieShi\">解释: <font color=\"blue\">" +
                                         HtmlEscape(ToTraditionalChinese(MeaningText(m_CurWord.strExplain))) + "</font></DIV>" +
                                         MakeExamplesHtml(*m_pWordMainPage, m_CurWord));
}

void CListenLearnPage::LoadPageSettings()
{
    m_bShowLength = ReadSetting("ShowLength", 0) != 0;
    // Kept within 1..9, 2 when nothing was saved.
    m_nSpeechTimes = std::clamp(ReadSetting("SpeechTimes", 2), 1, 9);
    m_html.SetElementChecked("chk_ShowLength", m_bShowLength ? TRUE : FALSE);
    SetSelectNumber("SpeechTimes", m_nSpeechTimes);
    m_nSpeaksLeft = m_nSpeechTimes + 1;
}

BOOL CListenLearnPage::OnPageCommand(const std::string& strCommand)
{
    if (str::EqualsNoCase(strCommand, "Click_chk_ShowLength")) {
        m_bShowLength = m_html.IsElementChecked("chk_ShowLength") != FALSE;
        WriteSetting("ShowLength", m_bShowLength ? 1 : 0);
        ShowMask();
        return TRUE;
    }
    if (str::EqualsNoCase(strCommand, "Click_SpeechTimes")) {
        m_nSpeechTimes = std::clamp(GetSelectNumber("SpeechTimes"), 1, 9);
        WriteSetting("SpeechTimes", m_nSpeechTimes);
        // If a repetition is under way, its timer keeps running and continues with the new count.
        m_nSpeaksLeft = m_nSpeechTimes + 1;
        return TRUE;
    }
    return FALSE;
}

void CListenLearnPage::OnHidden()
{
    StopRepeating();
    // With the count at 0 nothing is left to repeat until AskWord sets it again.
    m_nSpeaksLeft = 0;
}
