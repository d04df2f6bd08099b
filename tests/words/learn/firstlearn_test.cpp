#include "words/learn/firstlearnpage.h"

#include "platform/profile.h"
#include "uikit/skin/skinsettings.h"
#include "words/learn/learntesting.h"

#include <gtest/gtest.h>

namespace {

// The main window as far as keys go: the keys sent to it.
class KeyRecorder : public Window {
public:
    KeyRecorder()
    {
        OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM) -> LRESULT {
            m_keys.push_back(w);
            return 0;
        });
    }
    std::vector<WPARAM> m_keys;
};

class FirstLearnPageTest : public ::testing::Test {
protected:
    CFirstLearnPage& Start(const WordInfoMap& words)
    {
        CWordMainPage& main = m_fixture.Start(words, {3});
        main.SwitchSubPage(3, 0);
        auto* pPage = dynamic_cast<CFirstLearnPage*>(main.GetSubPage(3));
        EXPECT_NE(pPage, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded(); }));
        m_pPage = pPage;
        if (!words.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return !Text("Word").empty() || !Text("Explain").empty(); }));
        }
        return *pPage;
    }

    std::string Text(const char* pId) { return ElementText(m_pPage->Html(), pId); }
    std::string Button1() { return Text("Button1"); }

    void Command(const char* pCommand) { m_fixture.m_base.Command(pCommand, m_pPage); }

    // Clicks a button of the page and waits until its command has been handled.
    void Click(const char* pId, const std::function<bool()>& handled)
    {
        ClickElement(m_pPage->Html(), pId);
        ASSERT_TRUE(WaitUntil(handled)) << pId;
    }

    WordResultRecord Record(const std::string& strWord)
    {
        WordResultRecord record;
        m_fixture.m_base.m_records.GetWordResults(strWord, record);
        return record;
    }

    LearnPageFixture m_fixture;
    CFirstLearnPage* m_pPage = nullptr;
};

// Remember, then correct, three times for every word: each word leaves the step after
// its third pass in a row, every answer reaches the word records, and the step ends
// with its closing text.
TEST_F(FirstLearnPageTest, RememberedWordsLeaveAfterThreeRightAnswers)
{
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread", "cheese"}));
    EXPECT_EQ(page.Passes(), 3);
    EXPECT_EQ(Text("Info"), "您记得这个单词吗？");
    int nRounds = 0;
    while (!page.StepWords().empty() && nRounds < 20) {
        const std::string strWord = page.CurrentWord().strWord;
        // The question shows the word, not its meaning.
        EXPECT_EQ(Text("Word"), strWord);
        EXPECT_EQ(Text("Explain"), "");
        Click("Button1", [&] { return page.IsAnswerState(); });
        EXPECT_EQ(Text("Explain"), "(名词) 解释");
        EXPECT_EQ(Text("Info"), "您记得正确吗？");
        EXPECT_NE(Text("Button2").find("不正确"), std::string::npos);
        const int nBefore = Record(strWord).GetCounter(0).R;
        Click("Button1", [&] { return !page.IsAnswerState(); });
        EXPECT_EQ(Record(strWord).GetCounter(0).R, nBefore + 1);
        EXPECT_EQ(ElementText(page.BarHtml(), "Word"), strWord);
        ++nRounds;
    }
    EXPECT_EQ(nRounds, 9);
    for (const char* pWord : {"apple", "bread", "cheese"})
        EXPECT_EQ(Record(pWord).GetCounter(0).R, 3) << pWord;
    EXPECT_EQ(m_fixture.SoundCount(kRightSound), 9);
    EXPECT_EQ(Text("Explain"), "本课程的初步记忆已经完成!");
    EXPECT_NE(Text("Title").find("已完成100%"), std::string::npos);

    // Commands that need a word do nothing now.
    Command("Click_Button1");
    Command("Click_IKnew");
    EXPECT_EQ(m_fixture.SoundCount(kRightSound), 9);
}

// A forgotten word is typed three times; a wrong spelling starts the count again, and
// blanks, hyphens and letter case do not matter.
TEST_F(FirstLearnPageTest, ForgottenWordIsSpeltThreeTimes)
{
    CFirstLearnPage& page = Start(MakeWords({"ice-cream", "bread"}));
    const std::string strWord = page.CurrentWord().strWord;
    Command("Click_Button2");  // 不记得
    EXPECT_TRUE(page.IsAnswerState());
    EXPECT_EQ(Record(strWord).GetCounter(0).S, "F");
    WordErrorRecord errors;
    EXPECT_TRUE(m_fixture.m_base.m_errors.LoadErrorCounts(strWord, errors));
    EXPECT_EQ(Text("td_button2"), "");
    EXPECT_NE(Button1().find("记住了"), std::string::npos);
    EXPECT_EQ(page.SpellingsLeft(), 3);

    CHtmlCtrl& html = page.Html();
    auto type = [&](const std::string& strAnswer) {
        Eval(html, "document.getElementById('Answer').value='" + strAnswer + "'");
        PressKey(html, Qt::Key_Return);
    };
    const std::string strSpelt = strWord == "ice-cream" ? "ICE CREAM" : "Bread";
    type(strSpelt);
    EXPECT_EQ(page.SpellingsLeft(), 2);
    EXPECT_EQ(Text("Infomation"), "正确，请再拼写2次");
    type("wrong");
    EXPECT_EQ(page.SpellingsLeft(), 3);
    EXPECT_EQ(Text("Infomation"), "不正确，请再拼写3次");
    EXPECT_EQ(m_fixture.SoundCount(kWrongSound), 1);
    EXPECT_EQ(Eval(html, "document.getElementById('Answer').value"), "");

    // F9 while the drill runs (the button is gone) starts it over.
    type(strSpelt);
    PressKey(html, Qt::Key_F9);
    EXPECT_EQ(page.SpellingsLeft(), 3);
    for (int i = 0; i < 3; ++i)
        type(strSpelt);
    // The third right spelling acts as "记住了": the next word, the word kept for later.
    EXPECT_FALSE(page.IsAnswerState());
    EXPECT_EQ(page.StepWords().size(), 2u);
    EXPECT_EQ(page.StepWords().at(2).strWord, strWord);
    EXPECT_NE(page.CurrentWord().strWord, strWord);
    EXPECT_NE(Text("Button2").find("不记得"), std::string::npos);
    EXPECT_EQ(Record(strWord).GetCounter(0).R, 0);
}

// F8 and F9 answer while the focus is in the page; Escape and Enter outside the drill do
// nothing; F12 reaches the main window.
TEST_F(FirstLearnPageTest, KeysInThePage)
{
    KeyRecorder mainWindow;
    GetSkinSettings().hMainWnd = mainWindow.GetSafeHwnd();
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread"}));
    CHtmlCtrl& html = page.Html();
    const std::string strWord = page.CurrentWord().strWord;

    PressKey(html, Qt::Key_Escape);
    PressKey(html, Qt::Key_Return);
    EXPECT_FALSE(page.IsAnswerState());
    EXPECT_TRUE(m_fixture.m_sounds.empty());
    PressKey(html, Qt::Key_F8);
    EXPECT_TRUE(page.IsAnswerState());
    PressKey(html, Qt::Key_F9);  // 不正确
    EXPECT_EQ(Record(strWord).GetCounter(0).S, "E");
    EXPECT_EQ(page.SpellingsLeft(), 3);
    PressKey(html, Qt::Key_F8);  // 记住了
    EXPECT_FALSE(page.IsAnswerState());
    EXPECT_EQ(page.StepWords().size(), 2u);
    PressKey(html, Qt::Key_F12);
    EXPECT_EQ(mainWindow.m_keys, std::vector<WPARAM>{VK_F12});
    GetSkinSettings().hMainWnd = 0;
}

// The word is spoken SpeechTimes + 1 times, one word duration apart; the answer speaks it
// once and its meaning after it; the seconds counted go with a right answer.
TEST_F(FirstLearnPageTest, TimersSpeakAndCount)
{
    WritePrivateProfileString("FirstLearn", "SpeechTimes", "2", m_fixture.Ini());
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread"}));
    FakeSpeech& speech = *m_fixture.m_pSpeech;
    const std::string strSpeak = "Speak:" + page.CurrentWord().strWord;
    EXPECT_EQ(speech.Count(strSpeak), 1);
    EXPECT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_REPEAT_WORD));
    page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_REPEAT_WORD, 0);
    EXPECT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_REPEAT_WORD));
    page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_REPEAT_WORD, 0);
    EXPECT_EQ(speech.Count(strSpeak), 3);
    EXPECT_FALSE(page.IsTimerRunning(CWordLearnPage::TIMER_REPEAT_WORD));

    for (int i = 0; i < 4; ++i)
        page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_COUNT_SECONDS, 0);
    EXPECT_GE(page.Seconds(), 4);
    Command("Click_Button1");
    EXPECT_EQ(speech.Count(strSpeak), 4);
    EXPECT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_SPEAK_EXPLAIN));
    EXPECT_FALSE(page.IsTimerRunning(CWordLearnPage::TIMER_COUNT_SECONDS));
    page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_SPEAK_EXPLAIN, 0);
    EXPECT_EQ(speech.Count("Speak2:(名词) 解释"), 1);
    // In the answer state a late repeat says nothing.
    page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_REPEAT_WORD, 0);
    EXPECT_EQ(speech.Count(strSpeak), 4);
    const std::string strWord = page.CurrentWord().strWord;
    Command("Click_Button1");
    EXPECT_GE(Record(strWord).GetCounter(0).T, 4);

    // Spelling the word letter by letter, half a second apart.
    const std::string strNext = page.CurrentWord().strWord;
    Command("Click_SpellWord");
    for (std::size_t i = 0; i <= strNext.size(); ++i)
        page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_SPELL_LETTER, 0);
    EXPECT_EQ(speech.Count(std::string("Speak2:") + strNext[0]), 1);
    EXPECT_FALSE(page.IsTimerRunning(CWordLearnPage::TIMER_SPELL_LETTER));

    // Leaving the page stops speech and every timer.
    m_fixture.m_pPage->SwitchSubPage(0, 0);
    EXPECT_EQ(speech.m_calls.back(), "Stop");
    for (UINT nTimer : {1101u, 1102u, 1103u, 1106u})
        EXPECT_FALSE(page.IsTimerRunning(nTimer)) << nTimer;
}

// Learn mode 2 shows neither word nor meaning in the question, both in the answer; the
// mode and the lists are kept in the settings.
TEST_F(FirstLearnPageTest, ModesAndSettings)
{
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread"}));
    Click("LearnType_radio2", [&] { return page.LearnMode() == 2; });
    EXPECT_EQ(Text("Word"), "");
    EXPECT_EQ(Text("Explain"), "");
    Command("Click_Button1");
    EXPECT_EQ(Text("Word"), page.CurrentWord().strWord);
    EXPECT_EQ(Text("Explain"), "(名词) 解释");
    EXPECT_EQ(GetPrivateProfileInt("FirstLearn", "LearnType", -1, m_fixture.Ini()), 2);

    Eval(page.Html(), "document.getElementById('LearnTimes').selectedIndex=4");
    Command("Click_LearnTimes");
    EXPECT_EQ(page.Passes(), 6);
    EXPECT_EQ(GetPrivateProfileInt("FirstLearn", "LearnTimes", -1, m_fixture.Ini()), 5);

    // Without the prompt sounds a right answer is silent.
    Click("chk_OpenVoice", [&] { return GetPrivateProfileInt("FirstLearn", "OpenVoice", -1, m_fixture.Ini()) == 0; });
    Command("Click_Button1");
    EXPECT_TRUE(m_fixture.m_sounds.empty());
}

// "已学会" ends a word in any state; on the last word it ends the step.
TEST_F(FirstLearnPageTest, KnownWordsEndTheStep)
{
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread"}));
    Command("Click_Button2");  // into the drill
    const std::string strFirst = page.CurrentWord().strWord;
    Command("Click_IKnew");
    EXPECT_FALSE(page.IsAnswerState());
    EXPECT_EQ(Record(strFirst).GetCounter(0).S, "K");
    EXPECT_NE(Text("Button2").find("不记得"), std::string::npos);
    Command("Click_IKnew");
    EXPECT_TRUE(page.StepWords().empty());
    EXPECT_EQ(Text("Explain"), "本课程的初步记忆已经完成!");
}

// Outside text reaches the page as text: quotes, angle brackets, ampersands, GBK
// punctuation and a very long meaning.
TEST_F(FirstLearnPageTest, OutsideTextStaysText)
{
    const std::string strLong(4000, 'x');
    WordInfoMap words;
    words.emplace(1, MakeWord("<b>\"o'k\"&amp;</b>", "n. “引号”，<i>斜体</i>&amp;" + strLong, ""));
    CFirstLearnPage& page = Start(words);
    EXPECT_EQ(Text("Word"), "<b>\"o'k\"&amp;</b>");
    EXPECT_EQ(Eval(page.Html(), "document.querySelectorAll('#Panel b, #Panel i').length"), "0");
    Command("Click_Button1");
    EXPECT_EQ(Text("Explain"), "(名词) “引号”，<i>斜体</i>&amp;" + strLong);
    Command("Click_IKnew");
    EXPECT_EQ(ElementText(page.BarHtml(), "Word"), "<b>\"o'k\"&amp;</b>");
}

// A lesson without words shows the closing text at once.
TEST_F(FirstLearnPageTest, EmptyLesson)
{
    CFirstLearnPage& page = Start({});
    ASSERT_TRUE(WaitUntil([&] { return Text("Explain") == "本课程的初步记忆已经完成!"; }));
    Command("Click_Button2");
    Command("Click_SpellWord");
    EXPECT_TRUE(page.StepWords().empty());
    EXPECT_TRUE(m_fixture.m_sounds.empty());
}

}  // namespace

// The seconds counter is a real timer that keeps running until the word is answered:
// a tick must not stop it, and a word answered after three seconds records about three.
TEST_F(FirstLearnPageTest, SecondsRunOnUntilTheAnswerAndAreRecorded)
{
    CFirstLearnPage& page = Start(MakeWords({"apple", "bread"}));
    ASSERT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_COUNT_SECONDS));
    page.SendMessage(WM_TIMER, CWordLearnPage::TIMER_COUNT_SECONDS, 0);
    EXPECT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_COUNT_SECONDS)) << "still counting after a tick";
    Command("Click_Button1");
    Command("Click_Button1");

    // The next word is counted from 0 by the timer alone.
    const std::string strWord = page.CurrentWord().strWord;
    ASSERT_FALSE(page.IsAnswerState());
    EXPECT_EQ(page.Seconds(), 0);
    ASSERT_TRUE(WaitUntil([&] { return page.Seconds() >= 3; }, 15000)) << "the count stopped at " << page.Seconds();
    EXPECT_TRUE(page.IsTimerRunning(CWordLearnPage::TIMER_COUNT_SECONDS));
    Command("Click_Button1");
    Command("Click_Button1");
    const int nRecorded = Record(strWord).GetCounter(0).T;
    EXPECT_GE(nRecorded, 3);
    EXPECT_LE(nRecorded, 4);
}
