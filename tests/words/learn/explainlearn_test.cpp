#include "words/learn/explainlearnpage.h"

#include "platform/profile.h"
#include "platform/strutil.h"
#include "words/learn/learntesting.h"

#include <gtest/gtest.h>

namespace {

WordInfoMap FiveWords()
{
    WordInfoMap words;
    const std::pair<const char*, const char*> rows[] = {
        {"apple", "n. 苹果"}, {"bread", "n. 面包"}, {"cheese", "n. 奶酪"}, {"dates", "n. 枣"}, {"eggs", "n. 鸡蛋"}};
    for (const auto& [pWord, pExplain] : rows)
        words.emplace(static_cast<int>(words.size()) + 1, MakeWord(pWord, pExplain));
    return words;
}

class ExplainLearnPageTest : public ::testing::Test {
protected:
    CExplainLearnPage& Start(const WordInfoMap& words)
    {
        CWordMainPage& main = m_fixture.Start(words, {4});
        main.RefreshChoicePool();
        main.SwitchSubPage(4, 0);
        auto* pPage = dynamic_cast<CExplainLearnPage*>(main.GetSubPage(4));
        EXPECT_NE(pPage, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded(); }));
        m_pPage = pPage;
        EXPECT_TRUE(WaitUntil([&] { return !Text("Word").empty(); }));
        return *pPage;
    }

    std::string Text(const char* pId) { return ElementText(m_pPage->Html(), pId); }
    void Command(const std::string& strCommand) { m_fixture.m_base.Command(strCommand, m_pPage); }
    void Pick(int nRow) { Command("Click_Answer" + std::to_string(nRow)); }
    int WrongRow() const { return (m_pPage->RightSlot() + 1) % CExplainLearnPage::kChoiceCount; }

    WordResultRecord Record(const std::string& strWord)
    {
        WordResultRecord record;
        m_fixture.m_base.m_records.GetWordResults(strWord, record);
        return record;
    }

    // The rows as the page shows them, each "index:text".
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < CExplainLearnPage::kChoiceCount; ++i) {
            const std::string id = "Answer" + std::to_string(i);
            if (Eval(m_pPage->Html(), "!!document.getElementById('" + id + "')") == "true")
                rows.push_back(ElementText(m_pPage->Html(), id.c_str()));
        }
        return rows;
    }

    LearnPageFixture m_fixture;
    CExplainLearnPage* m_pPage = nullptr;
};

// Right picks in a row finish every word; the right meaning sits in a random row and the
// four rows never repeat a text.
TEST_F(ExplainLearnPageTest, RightPicksFinishTheStep)
{
    CExplainLearnPage& page = Start(FiveWords());
    std::set<int> rightSlots;
    int nRounds = 0;
    while (!page.StepWords().empty() && nRounds < 30) {
        const WordInfo word = page.CurrentWord();
        EXPECT_EQ(Text("Word"), word.strWord);
        const std::vector<std::string>& choices = page.ShownChoices();
        ASSERT_EQ(choices.size(), 4u);
        EXPECT_EQ(choices[static_cast<std::size_t>(page.RightSlot())], word.strExplain);
        std::set<std::string> distinct;
        for (const std::string& text : choices)
            distinct.insert(str::ToLower(str::Trimmed(text)));
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(Rows().size(), 4u);
        rightSlots.insert(page.RightSlot());
        // The learner clicks the row in the page.
        const int nBefore = Record(word.strWord).GetCounter(1).R;
        ClickElement(page.Html(), "Answer" + std::to_string(page.RightSlot()));
        ASSERT_TRUE(WaitUntil([&] { return Record(word.strWord).GetCounter(1).R == nBefore + 1; }));
        ++nRounds;
    }
    EXPECT_EQ(nRounds, 15);
    EXPECT_GT(rightSlots.size(), 1u);
    EXPECT_EQ(m_fixture.SoundCount(kRightSound), 15);
    EXPECT_EQ(Text("Word"), "本课程的词义强化已经完成!");
    EXPECT_EQ(Rows().size(), 0u);
}

// A wrong pick records an error and keeps the rows; the right pick after it moves on
// without a pass, keeping the word for later.
TEST_F(ExplainLearnPageTest, WrongPickThenRight)
{
    CExplainLearnPage& page = Start(FiveWords());
    const std::string strWord = page.CurrentWord().strWord;
    Pick(page.RightSlot());
    ASSERT_EQ(Record(strWord).GetCounter(1).R, 1);
    // The word comes back at the end of the list; walk to it.
    while (page.CurrentWord().strWord != strWord)
        Pick(page.RightSlot());
    const int nSlot = page.RightSlot();
    Pick(WrongRow());
    EXPECT_TRUE(page.IsMissed());
    EXPECT_EQ(page.RightSlot(), nSlot);
    EXPECT_EQ(Record(strWord).GetCounter(1).R, 0);
    EXPECT_EQ(Record(strWord).GetCounter(1).S, "E");
    EXPECT_EQ(m_fixture.SoundCount(kWrongSound), 1);
    EXPECT_EQ(Text("Info"), "不正确，请重新选择！点击【不记得了】，可以了解详细单词信息！");
    WordErrorRecord errors;
    EXPECT_TRUE(m_fixture.m_base.m_errors.LoadErrorCounts(strWord, errors));

    const std::size_t nLeft = page.StepWords().size();
    Pick(nSlot);
    EXPECT_EQ(Record(strWord).GetCounter(1).R, 0);
    EXPECT_EQ(page.StepWords().size(), nLeft);
    EXPECT_EQ(page.StepWords().rbegin()->second.strWord, strWord);
    EXPECT_FALSE(page.IsMissed());
}

// "不记得了" shows the word's details and records it as forgotten; "记住了" brings the
// next word, whose right pick counts again.
TEST_F(ExplainLearnPageTest, ForgotThenRemembered)
{
    CExplainLearnPage& page = Start(FiveWords());
    const WordInfo word = page.CurrentWord();
    ClickElement(page.Html(), "IForgot");
    ASSERT_TRUE(WaitUntil([&] { return Text("IForgot") == "记住了"; }));
    EXPECT_EQ(Record(word.strWord).GetCounter(1).S, "F");
    EXPECT_EQ(Text("AnswerList").rfind("词义: " + word.strExplain, 0), 0u);
    EXPECT_EQ(m_fixture.m_pSpeech->Count("Speak:" + word.strWord), 2);

    Command("Click_IForgot");
    EXPECT_EQ(Text("IForgot"), "不记得了");
    EXPECT_NE(page.CurrentWord().strWord, word.strWord);
    EXPECT_EQ(page.StepWords().rbegin()->second.strWord, word.strWord);
    const std::string strNext = page.CurrentWord().strWord;
    Pick(page.RightSlot());
    EXPECT_EQ(Record(strNext).GetCounter(1).R, 1);
}

// The meaning mode shows the meaning, offers words and speaks nothing until asked.
TEST_F(ExplainLearnPageTest, MeaningModeOffersWords)
{
    WritePrivateProfileString("ExplainLearn", "LearnType", "1", m_fixture.Ini());
    CExplainLearnPage& page = Start(FiveWords());
    EXPECT_EQ(page.LearnMode(), 1);
    const WordInfo word = page.CurrentWord();
    EXPECT_EQ(Text("Word"), word.strExplain);
    EXPECT_EQ(page.ShownChoices()[static_cast<std::size_t>(page.RightSlot())], word.strWord);
    EXPECT_EQ(m_fixture.m_pSpeech->Count("Speak:" + word.strWord), 0);
    Command("Click_SpeechWord");
    EXPECT_EQ(m_fixture.m_pSpeech->Count("Speak:" + word.strWord), 1);

    ClickElement(page.Html(), "LearnType_radio0");
    ASSERT_TRUE(WaitUntil([&] { return page.LearnMode() == 0; }));
    EXPECT_EQ(GetPrivateProfileInt("ExplainLearn", "LearnType", -1, m_fixture.Ini()), 0);
    EXPECT_EQ(Text("Word"), page.CurrentWord().strWord);
}

// Lessons too small to choose from are refused; a pool whose texts are all the same
// shows what it has and never hangs; outside text shows as text.
TEST_F(ExplainLearnPageTest, SmallAndOddLessons)
{
    {
        CExplainLearnPage& page = Start(MakeWords({"apple", "bread", "cheese", "dates"}));
        EXPECT_EQ(Text("Word"), "本课程单词数量太少，不适合这种学习模式!");
        Command("Click_Answer0");
        Command("Click_IKnew");
        EXPECT_TRUE(page.StepWords().empty());
    }
    WordInfoMap same;
    for (const char* pWord : {"a<b>", "c&d", "e\"f", "g'h", "“引号”"})
        same.emplace(static_cast<int>(same.size()) + 1, MakeWord(pWord, "n. <i>同</i>一"));
    CExplainLearnPage& page = Start(same);
    // One right text and nothing different to draw: a single row.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_NE(Rows()[0].find("n. <i>同</i>一"), std::string::npos);
    EXPECT_EQ(Eval(page.Html(), "document.querySelectorAll('#AnswerList i, #Panel b').length"), "0");
    EXPECT_EQ(Text("Word"), page.CurrentWord().strWord);
    Pick(page.RightSlot());
    EXPECT_EQ(page.StepWords().size(), 5u);
}

}  // namespace
