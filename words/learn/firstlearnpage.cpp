/*
 * Runs the step where the learner first meets each word of the lesson. A question shows the word,
 * only its meaning, or only its sound, according to the learn mode; it speaks the word repeatedly
 * and counts seconds until an answer comes. The two answer buttons change with their labels, so
 * OnButton1 and OnButton2 read the label to know whether the page is at the question, the
 * self-check or the spelling drill. A wrong or forgotten answer records an error and opens a drill
 * where the word must be typed kSpellings times before "记住了" moves on. ShowWord draws either the
 * question or the revealed answer from m_bAnswerState.
 */
#include "words/learn/firstlearnpage.h"

#include "common/system/filehelpers.h"
#include "common/system/windowhelpers.h"
#include "common/text/texthelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/lookup/wordlookup.h"
#include "words/learn/learnpanel.h"
#include "words/sounds/wordsounds.h"
#include "words/mainpage/wordmainpage.h"

#include <algorithm>

namespace {

// Right spellings needed to end the drill; a wrong one starts the count again.
constexpr int kSpellings = 3;
constexpr UINT kLetterInterval = 500;  // ms between two spelt letters

// A plain byte substring test, used to tell the button states apart by their labels.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

CFirstLearnPage::CFirstLearnPage(QWidget* pParent)
    : CWordLearnPage(WordLastWordPageTemplate(IDD), "FirstLearn.html", "FirstLearn", 0, false, pParent)
{
}

CFirstLearnPage::~CFirstLearnPage() = default;

BOOL CFirstLearnPage::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape are both swallowed, so Escape cannot close the page and Enter checks the
    // typed spelling. F8 and F9 go through the same command path as clicking the buttons.
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN:
            if (!m_StepWords.empty())
                CheckSpelling();
            return TRUE;
        case VK_ESCAPE: return TRUE;
        case VK_F8: SendCommand("Click_Button1"); return TRUE;
        case VK_F9: SendCommand("Click_Button2"); return TRUE;
        default: break;
        }
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

void CFirstLearnPage::SendCommand(const char* pszCommand)
{
    // The handler reads the command through the pointer in wParam, so the string must live on this
    // frame until SendMessage returns.
    std::string strCommand = pszCommand;
    SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
}

void CFirstLearnPage::WritePanel()
{
    WriteGlyphoraAppName(m_pParent);
    // The panel markup is rebuilt from scratch, so the five texts now shown are saved first and
    // put back afterwards. This keeps the current word visible when a skin change redraws the
    // panel; empty ones keep the fresh markup.
    static constexpr const char* kIds[] = {"Word", "LeftBracket", "Pronunciation", "RightBracket", "Explain"};
    std::string texts[5];
    for (int i = 0; i < 5; ++i)
        m_html.GetElementText(kIds[i], texts[i]);
    m_html.SetElementHtml(
        "Panel",
        RoundedPanel("<table width=\"100%\" border=0 cellspacing=0 cellpadding=0><tr>"
                     "<td width=8></td><td width=120>" +
                     std::string(kGlyphoraObject) +
                     "</td><td width=4></td><td height=100 class=\"WordCell\">"
                     "<span id=\"Word\" class=\"Word\"></span> <span id=\"LeftBracket\" class=\"Bracket\"></span>"
                     "<span id=\"Pronunciation\" class=\"Pronunciation\"></span>"
                     "<span id=\"RightBracket\" class=\"Bracket\"></span>"
                     "<div id=\"Explain\" class=\"Explain\"></div></td></tr></table>"));
    for (int i = 0; i < 5; ++i)
        if (!texts[i].empty())
            m_html.SetElementText(kIds[i], texts[i]);
}

void CFirstLearnPage::ReadSettings()
{
    ReadPassSettings();
    // Three modes exist, so any stored value is clamped to 0..2. The radio id is built from it;
    // mode 1, for example, checks LearnType_radio1.
    m_nLearnMode = std::clamp(ReadSetting("LearnType", MODE_WORD), 0, 2);
    m_bShowImage = ReadSetting("ShowImage", 1) != 0;
    m_bSpeechExplain = ReadSetting("SpeechExplain", 1) != 0;
    ShowCheck(str::Format("LearnType_radio%d", m_nLearnMode).c_str(), true);
    ShowCheck("chk_ShowImage", m_bShowImage);
    ShowCheck("chk_SpeechExplain", m_bSpeechExplain);
}

void CFirstLearnPage::ResetButtons()
{
    // The whole td_button2 cell is rewritten because the spelling drill empties it.
    m_html.SetElementHtml("Button1", Localized("记得<BR>F8"));
    m_html.SetElementHtml("td_button2", Localized("<button id=\"Button2\" class=\"AnswerButton No\" title=\"不记得\" "
                                                  "onclick=\"external.OnHtmlClick(this.id)\">不记得<BR>F9</button>"));
}

void CFirstLearnPage::Activate()
{
    // Without the main page there are no words, no speech and no settings path.
    if (!m_pParent)
        return;
    ClickWindowAt(this, 2, 2);
    // The step's words and result map for this learn type are filled before the progress and the
    // first question are shown.
    LoadStepWords(*m_pParent, m_StepWords, m_ResultMap, m_nLearnType, m_nPasses, TRUE);
    ShowProgress();
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->SetEnglishVoice(m_nVoiceNumber);
    // Each activation starts at a question with no drill running, whatever state the page was left
    // in.
    m_bAnswerState = FALSE;
    m_nSpellLeft = 0;
    m_CurWord.Clear();
    ResetButtons();
    ShowWord();
}

void CFirstLearnPage::Deactivate()
{
    // Speech and the four timers this page starts are stopped, so nothing speaks or ticks while
    // another page is shown.
    if (CVoxtrelCtrl* pSpeech = Speech())
        pSpeech->Stop();
    m_CurWord.Clear();
    for (UINT nTimer : {TIMER_SPELL_LETTER, TIMER_COUNT_SECONDS, TIMER_SPEAK_EXPLAIN, TIMER_REPEAT_WORD})
        StopTimer(nTimer);
    m_nSpeakCountdown = 0;
}

void CFirstLearnPage::ShowWord()
{
    // The seconds count and the pending meaning speech belong to the previous display.
    StopTimer(TIMER_COUNT_SECONDS);
    StopTimer(TIMER_SPEAK_EXPLAIN);
    // With no words left, every field is blanked and the closing line replaces the question.
    if (m_StepWords.empty()) {
        for (const char* pszId : {"Word", "Pronunciation", "LeftBracket", "RightBracket", "Explain"})
            m_html.SetElementText(pszId, "");
        m_html.SetElementHtml("Example", "");
        m_html.SetElementHtml("Info", "");
        m_html.SetElementHtml("Explain", ShowCompletion(Localized("本课程的初步记忆已经完成!")));
        ShowPicture("");
        return;
    }
    if (!m_bAnswerState) {
        // Kept as a copy because m_CurWord itself is passed to the same call.
        const std::string strShown = m_CurWord.strWord;
        PickForgottenWord(*m_pParent, m_CurWord, m_StepWords, strShown);
        m_CurWord.strExplain = ConvertPartOfSpeech(m_CurWord.strExplain, true);
    }
    // In a question the word is hidden in the meaning and sound modes; the answer always shows it
    // through WordHtml.
    if (!m_bAnswerState && m_nLearnMode != MODE_WORD)
        m_html.SetElementText("Word", "");
    else
        m_html.SetElementHtml("Word", WordHtml(m_pParent, m_CurWord.strWord));
    if (!m_CurWord.strPhonetic.empty()) {
        m_html.SetElementTextW("Pronunciation", PhoneticToUnicode(m_CurWord.strPhonetic));
        m_html.SetElementText("LeftBracket", "[");
        m_html.SetElementText("RightBracket", "]");
    } else {
        for (const char* pszId : {"Pronunciation", "LeftBracket", "RightBracket"})
            m_html.SetElementText(pszId, "");
    }
    // The meaning appears only in the meaning mode or once revealed. A question in the sound mode
    // therefore offers just the spoken word, plus the picture when images are on.
    const bool bShowMeaning = m_nLearnMode == MODE_MEANING || m_bAnswerState;
    m_html.SetElementText("Explain", bShowMeaning ? m_CurWord.strExplain : std::string());
    m_html.SetElementHtml("Example", m_bAnswerState ? MakeExamplesHtml(*m_pParent, m_CurWord) : std::string());
    ShowInfo(&m_html, Localized("您记得这个单词吗？"), "blue");
    m_nSpeakPart = 0;
    CVoxtrelCtrl* pSpeech = Speech();
    if (pSpeech) {
        pSpeech->Stop();
        pSpeech->SetEnglishVoice(m_nVoiceNumber);
    }
    // A question restarts the seconds count for the answer record and speaks the word SpeechTimes
    // + 1 times. The revealed answer speaks the word once. When meaning speech is on and a Chinese
    // voice exists, it also speaks the meaning after the word's duration.
    if (!m_bAnswerState) {
        m_nSeconds = 0;
        StartTimer(TIMER_COUNT_SECONDS, 1000);
        SpeakWordRepeatedly();
    } else {
        m_dDuration = WordDuration();
        if (m_bSpeechExplain && pSpeech && pSpeech->HasChineseVoice())
            StartTimer(TIMER_SPEAK_EXPLAIN, static_cast<UINT>(m_dDuration * 1000));
        if (pSpeech)
            pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
    }
    // The picture always comes with the answer, but with the question only when ShowImage is on;
    // an empty word hides it.
    ShowPicture(m_bAnswerState || m_bShowImage ? m_CurWord.strWord : std::string());
}

void CFirstLearnPage::OnButton1()
{
    std::string strText;
    m_html.GetElementText("Button1", strText);
    // The label tells the state: "记得" asks for the self-check, "正确" confirms it, and "记住了" ends a
    // spelling drill.
    if (Contains(strText, Localized("记得"))) {
        m_bAnswerState = TRUE;
        ShowWord();
        // Set after ShowWord, which writes the question prompt.
        ShowInfo(&m_html, Localized("您记得正确吗？"), "red");
        m_html.SetElementHtml("Button1", Localized("正确<BR>F8"));
        m_html.SetElementHtml("Button2", Localized("不正确<BR>F9"));
    } else if (Contains(strText, Localized("正确"))) {
        PlaySoundIfOn(kRightSound);
        m_bAnswerState = FALSE;
        ResetButtons();
        // The pass is recorded with the seconds the question stayed open. Once the word's R count
        // for this learn type reaches m_nPasses, the word is advanced with FALSE, otherwise with
        // TRUE. With LearnTimes 2, m_nPasses is 3, so the third recorded pass gives FALSE.
        const WordRounds record = RecordAnswer("P", m_nSeconds);
        AdvancePendingWord(*m_pParent, m_StepWords, record.GetCounter(m_nLearnType).R >= m_nPasses ? FALSE : TRUE);
        ShowProgress();
        // The bar shows the word just answered, since m_CurWord still holds it until ShowWord
        // picks the next.
        ShowLastWord();
        ShowWord();
    } else if (Contains(strText, Localized("记住了"))) {
        // The "E" or "F" that opened the drill has already started the count again.
        AdvancePendingWord(*m_pParent, m_StepWords, TRUE);
        m_bAnswerState = FALSE;
        m_nSpellLeft = 0;
        ShowLastWord();
        ShowWord();
        ResetButtons();
    }
}

void CFirstLearnPage::OnButton2()
{
    std::string strText;
    m_html.GetElementText("Button2", strText);
    // A wrong self-check ("E") and a forgotten question ("F") both go to the error store; only the
    // forgotten case still has to reveal the answer.
    if (Contains(strText, Localized("不正确"))) {
        RecordAnswer("E", 0);
        RecordError();
    } else if (Contains(strText, Localized("不记得"))) {
        RecordAnswer("F", 0);
        RecordError();
        m_bAnswerState = TRUE;
        ShowWord();
    }
    // Without the button (the drill runs already) the drill starts over.
    StartSpellingDrill();
}

void CFirstLearnPage::StartSpellingDrill()
{
    // The pass count is reread from the list, so the progress is shown against LearnTimes + 1; a
    // missing list gives 1.
    m_nPasses = ListValue("LearnTimes") + 1;
    ShowProgress();
    m_html.SetElementHtml("Button1", Localized("记住了<BR>F8"));
    // Emptying the Button2 cell leaves "记住了" as the only way on.
    m_html.SetElementHtml("td_button2", "");
    m_nSpellLeft = kSpellings;
    const std::string strStyle =
        str::Format("width:50%%; height:22px; font-size:16px; background-color:%s; font-family:Arial; color:blue; "
                    "border-width:1px; border-bottom-color:#0b6cb9; border-left-style:none; border-top-style:none; "
                    "border-right-style:none;",
                    ColorToHtml(0xFFFFFF).c_str());
    // Key presses in the box come back as TextKeyPress commands; the span is the one CheckSpelling
    // rewrites.
    ShowInfo(&m_html,
             "<span id=\"Infomation\" style=\"color:red\">" + Localized("请学习这个单词，并拼写3遍") +
                 "</span>: <input id=\"Answer\" type=\"text\" autocomplete=\"off\" "
                 "onkeypress=\"external.OnTextKeyPress(this.id)\" style=\"" +
                 strStyle + "\">",
             "");
    m_html.FocusElement("Answer");
}

void CFirstLearnPage::CheckSpelling()
{
    std::string strAnswer;
    // Enter outside the drill finds no answer box and does nothing.
    if (!m_html.GetElementValue("Answer", strAnswer))
        return;
    // Example: three right entries count 3 down to 2, 1 and 0, and the last one sends
    // Click_Button1, whose label is now "记住了". A wrong entry at any point sets the count back to
    // 3.
    if (SameLetters(strAnswer, m_CurWord.strWord)) {
        --m_nSpellLeft;
        if (m_nSpellLeft <= 0) {
            SendCommand("Click_Button1");
            return;
        }
        if (CVoxtrelCtrl* pSpeech = Speech()) {
            pSpeech->SetEnglishVoice(m_nVoiceNumber);
            pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
        }
        m_html.SetElementText("Infomation", str::Format(Localized("正确，请再拼写%d次").c_str(), m_nSpellLeft));
    } else {
        PlaySoundIfOn(kWrongSound);
        m_nSpellLeft = kSpellings;
        m_html.SetElementText("Infomation", str::Format(Localized("不正确，请再拼写%d次").c_str(), kSpellings));
    }
    // The box is cleared and refocused for the next try.
    m_html.SetElementValue("Answer", "");
    m_html.FocusElement("Answer");
}

void CFirstLearnPage::SpellNextLetter()
{
    // Part 1 is what OnSpeechEvent passes on for highlighting while letters are spoken.
    m_nSpeakPart = 1;
    const std::string& word = m_CurWord.strWord;
    // Past the end the spelling stops, and the position is reset for the next spelling.
    if (static_cast<std::size_t>(m_nLetterPos) >= word.size()) {
        m_bSpelling = FALSE;
        m_nLetterPos = 0;
        return;
    }
    m_bSpelling = TRUE;
    const std::size_t nPos = static_cast<std::size_t>(m_nLetterPos);
    // One character may take several bytes, so the step comes from CharLength. A blank character
    // trims to nothing and only costs one interval. For "cat" the ticks speak c, a and t, and the
    // fourth tick ends the spelling.
    const std::size_t nLength = str::CharLength(word, nPos);
    const std::string strLetter = str::Trimmed(word.substr(nPos, nLength));
    m_nLetterPos += static_cast<int>(nLength);
    // Re-armed before speaking, so each letter is followed by another tick kLetterInterval later.
    StartTimer(TIMER_SPELL_LETTER, kLetterInterval);
    if (!strLetter.empty())
        if (CVoxtrelCtrl* pSpeech = Speech())
            pSpeech->Speak2(strLetter, FALSE, FALSE, TRUE);
}

void CFirstLearnPage::OnTimer(UINT nIDEvent)
{
    // Every timer fires once and is set again where it must run on, but the seconds
    // counter, which runs until the question is answered.
    if (nIDEvent != TIMER_COUNT_SECONDS)
        StopTimer(nIDEvent);
    CVoxtrelCtrl* pSpeech = Speech();
    switch (nIDEvent) {
    case TIMER_REPEAT_WORD:
        // Repeats belong to the question only; once the answer is revealed, the pending repeat is
        // dropped.
        if (m_bAnswerState)
            break;
        if (pSpeech) {
            pSpeech->Stop();
            pSpeech->SetEnglishVoice(m_nVoiceNumber);
        }
        RepeatWord();
        break;
    case TIMER_SPELL_LETTER: SpellNextLetter(); break;
    case TIMER_SPEAK_EXPLAIN:
        m_nSpeakPart = 2;
        if (pSpeech) {
            pSpeech->SetChineseVoice(m_nVoiceNumber);
            pSpeech->Speak2(m_CurWord.strExplain, FALSE, FALSE, TRUE);
        }
        break;
    // TIMER_COUNT_SECONDS reaches the base class, which adds one second.
    default: CWordLearnPage::OnTimer(nIDEvent); break;
    }
}

void CFirstLearnPage::OnCommand(const std::string& strCommand)
{
    // Commands are compared without case; some are matched whole, others by a part.
    auto is = [&strCommand](const char* pszName) { return str::EqualsNoCase(strCommand, pszName); };
    auto contains = [&strCommand](const char* pszPart) {
        return str::Find(str::ToLower(strCommand), str::ToLower(pszPart)) >= 0;
    };
    // LearnTimes, SpeechTimes and OpenVoice are handled by the base class first.
    if (OnPassSettingCommand(strCommand))
        return;
    CVoxtrelCtrl* pSpeech = Speech();
    if (is("Init")) {
        ReadSettings();
    } else if (is("Click_chk_ShowImage")) {
        m_bShowImage = m_html.IsElementChecked("chk_ShowImage") != FALSE;
        WriteSetting("ShowImage", m_bShowImage ? 1 : 0);
        ShowPicture(m_bShowImage || m_bAnswerState ? m_CurWord.strWord : std::string());
    } else if (is("Click_chk_SpeechExplain")) {
        m_bSpeechExplain = m_html.IsElementChecked("chk_SpeechExplain") != FALSE;
        WriteSetting("SpeechExplain", m_bSpeechExplain ? 1 : 0);
    } else if (contains("Click_SpellWord")) {
        if (pSpeech)
            pSpeech->SetEnglishVoice(m_nVoiceNumber);
        m_nSpeakPart = 1;
        m_nLetterPos = 0;
        StartTimer(TIMER_SPELL_LETTER, 10);
    } else if (contains("RadioClick_LearnType_radio")) {
        // The mode is the command's last character, so "RadioClick_LearnType_radio2" gives 2.
        // Clamping keeps any other character inside 0..2.
        m_nLearnMode = std::clamp(strCommand.back() - '0', 0, 2);
        WriteSetting("LearnType", m_nLearnMode);
        ShowWord();
    } else if (is("Click_Button1")) {
        // The buttons do nothing once the step is complete.
        if (!m_StepWords.empty())
            OnButton1();
    } else if (is("Click_Button2")) {
        if (!m_StepWords.empty())
            OnButton2();
    } else if (str::EqualsNoCase(str::Left(strCommand, 12), "TextKeyPress")) {
        PlaySoundIfOn(kKeySound);
    } else if (is("Click_IKnew")) {
        if (m_StepWords.empty())
            return;
        PlaySoundIfOn(kRightSound);
        // A known word is recorded as "K" and advanced with FALSE.
        RecordAnswer("K", 0);
        AdvancePendingWord(*m_pParent, m_StepWords, FALSE);
        ShowProgress();
        ShowLastWord();
        // The next word is asked as a question, whatever state the known one was in.
        m_bAnswerState = FALSE;
        m_nSpellLeft = 0;
        ShowWord();
        ResetButtons();
    } else if (is("Click_SpeechWord")) {
        if (pSpeech) {
            pSpeech->SetEnglishVoice(m_nVoiceNumber);
            pSpeech->Speak(m_CurWord.strWord, FALSE, FALSE, TRUE);
        }
    } else if (m_pParent) {
        HandleSpeechCommand(*m_pParent, &m_CurWord, strCommand);
    }
}
