#include "words/games/linkword/linkwordpage.h"

#include "words/games/gamepagetesting.h"
#include "words/games/gametesting.h"
#include "words/games/linkword/linkwordctrl.h"
#include "words/steps/wordrandom.h"

#include <QTest>

namespace {

class LinkWordPageTest : public GamePageTest {
protected:
    CLinkWordPage& Open(const WordInfoMap& words)
    {
        SeedWordRandom(11);
        CLinkWordPage& page = GamePageTest::Open<CLinkWordPage>(9, words);
        EXPECT_NE(page.Grid(), nullptr);
        return page;
    }
    static int CellOf(const CLinkWordCtrl& grid, const std::string& strCard)
    {
        for (const auto& [nCell, card] : grid.Board().Cells())
            if (card == strCard)
                return nCell;
        return -1;
    }
    static void ClickCell(CLinkWordCtrl& grid, int nCell, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&grid, button, {}, grid.CellRect(nCell).center());
    }
    static std::set<std::string> Words(const CLinkWordCtrl& grid)
    {
        std::set<std::string> words;
        for (const auto& [nCell, card] : grid.Board().Cells())
            if (card.rfind("0|", 0) == 0)
                words.insert(card.substr(2));
        return words;
    }
};

TEST_F(LinkWordPageTest, NextGroupDealsEveryGroupInTurn)
{
    CLinkWordPage& page = Open(MakeNumberedWords(19));
    CLinkWordCtrl& grid = *page.Grid();
    EXPECT_EQ(page.GroupCount(), 2);
    EXPECT_EQ(page.GroupIndex(), 0);
    EXPECT_EQ(grid.Board().Cells().size(), 36u);
    EXPECT_TRUE(WaitText(page.Html(), "GroupInfo", "第1组/共2组"));
    EXPECT_NE(Text(page.Html(), "Title").find("共19个单词"), std::string::npos);
    const std::set<std::string> first = Words(grid);

    // The step's words are shuffled: the second group is the one word the first lacks.
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 1);
    ASSERT_EQ(grid.Board().Cells().size(), 2u);
    const std::string strLast = *Words(grid).begin();
    EXPECT_EQ(first.count(strLast), 0u);
    EXPECT_NE(grid.Board().CardAt(0).substr(0, 1), grid.Board().CardAt(1).substr(0, 1));
    EXPECT_TRUE(WaitText(page.Html(), "GroupInfo", "第2组/共2组"));

    // After the last group the first comes again, in a new layout.
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 0);
    EXPECT_EQ(Words(grid), first);
}

TEST_F(LinkWordPageTest, ClicksLinkSpeakAndScore)
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("apple pie", "n. 苹果派#n. 馅饼"));
    words.emplace(2, MakeGameWord("well-known", "adj. 著名的"));
    words.emplace(3, MakeGameWord("o'clock", "adv. 点钟"));
    words.emplace(4, MakeGameWord("<b>bold</b>", "粗体 & 标记"));
    CLinkWordPage& page = Open(words);
    CLinkWordCtrl& grid = *page.Grid();
    ASSERT_EQ(grid.Board().Cells().size(), 8u);
    // The senses of a meaning are joined for the card.
    const int pie = CellOf(grid, "0|apple pie"), pieMeaning = CellOf(grid, "1|n. 苹果派；n. 馅饼");
    const int known = CellOf(grid, "0|well-known"), knownMeaning = CellOf(grid, "1|adj. 著名的");
    ASSERT_GE(pie, 0);
    ASSERT_GE(pieMeaning, 0);

    // A wrong link: the word is heard, the error counted and sounded.
    ClickCell(grid, pie);
    ClickCell(grid, knownMeaning);
    EXPECT_EQ(m_speaker.calls, std::vector<std::string>{"speak:apple pie"});
    EXPECT_EQ(m_sounds, std::vector<int>{kWrongSound});
    EXPECT_TRUE(WaitText(page.Html(), "ErrorCount", "1"));
    EXPECT_EQ(grid.Board().SelectedCell(), -1);

    // Right-click drops a selection; nothing is counted.
    ClickCell(grid, pieMeaning);
    ClickCell(grid, pieMeaning, Qt::RightButton);
    EXPECT_EQ(grid.Board().SelectedCell(), -1);

    // A right link, meaning first.
    ClickCell(grid, pieMeaning);
    ClickCell(grid, pie);
    EXPECT_EQ(grid.Board().RightCount(), 1);
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "1"));
    EXPECT_EQ(m_sounds.back(), kRightSound);
    EXPECT_EQ(CellOf(grid, "0|apple pie"), -1);

    // Sound off: the settings keep it, words are still heard, links are silent.
    SetChecked(page, page.Html(), "chk_OpenVoice", false);
    EXPECT_EQ(Setting("LinkWord", "OpenVoice"), "0");
    const std::size_t nSounds = m_sounds.size();
    ClickCell(grid, known);
    ClickCell(grid, knownMeaning);
    EXPECT_EQ(m_sounds.size(), nSounds);
    EXPECT_EQ(m_speaker.calls.back(), "speak:well-known");
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "2"));

    // Mid-game, with a card selected and markup in a card shown as text.
    ClickCell(grid, CellOf(grid, "0|<b>bold</b>"));
    SaveScreen(*m_pPage, "linkword.png");

    // Activation deals anew with both counts at 0.
    page.SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    EXPECT_EQ(grid.Board().Cells().size(), 8u);
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "0"));
    EXPECT_EQ(m_speaker.calls.back(), "voice:0");
}

TEST_F(LinkWordPageTest, EmptyStepLeavesTheGridAlone)
{
    CLinkWordPage& page = Open({});
    EXPECT_EQ(page.GroupCount(), 0);
    EXPECT_TRUE(page.Grid()->Board().Cells().empty());
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 0);
    ClickCell(*page.Grid(), 0);
    ClickCell(*page.Grid(), 1);
    EXPECT_EQ(page.Grid()->Board().ErrorCount(), 0);
}

}  // namespace
