#include "words/games/typeword/typewordpage.h"

#include "words/games/gamepagetesting.h"
#include "words/games/gametesting.h"
#include "words/games/typeword/typewordctrl.h"
#include "words/steps/wordrandom.h"

#include <QTest>

namespace {

class TypeWordPageTest : public GamePageTest {
protected:
    CTypeWordPage& Open(const WordInfoMap& words)
    {
        SeedWordRandom(5);
        CTypeWordPage& page = GamePageTest::Open<CTypeWordPage>(7, words);
        EXPECT_NE(page.Game(), nullptr);
        return page;
    }
    // The game's timers, ticked by the test.
    static void Tick(CTypeWordCtrl& game, UINT nTimer, int nTimes = 1)
    {
        for (int i = 0; i < nTimes; ++i)
            game.SendMessage(WM_TIMER, nTimer, 0);
    }
    static int NumberOf(const CTypeWordCtrl& game, const std::string& strWord)
    {
        for (const auto& [nNumber, info] : game.Field().Words())
            if (info.strWord == strWord)
                return nNumber;
        return 0;
    }
};

TEST_F(TypeWordPageTest, TypedWordsAreCaughtMissedWordsCounted)
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("apple pie", "n. 苹果派"));
    words.emplace(2, MakeGameWord("well-known", "adj. 著名的"));
    words.emplace(3, MakeGameWord("o'clock", "adv. 点钟"));
    m_fixture.m_knew.AddWord("known", "", "已掌握", "");
    words.emplace(4, MakeGameWord("known", "已掌握"));
    CTypeWordPage& page = Open(words);
    CTypeWordCtrl& game = *page.Game();
    EXPECT_TRUE(game.IsRunning());
    // The unknown words only; one falls at once (more when the page took long to load).
    EXPECT_EQ(game.Field().Words().size(), 3u);
    EXPECT_EQ(NumberOf(game, "known"), 0);
    EXPECT_FALSE(game.Field().Falling().empty());
    EXPECT_NE(Text(page.Html(), "Title").find("共3个单词"), std::string::npos);
    // From here on the test ticks the game itself.
    game.StopGame();

    Tick(game, CTypeWordCtrl::kAddTimer, 2);
    Tick(game, CTypeWordCtrl::kMoveTimer);
    ASSERT_EQ(game.Field().Visible().size(), 3u);

    // Typed keys reach the field; an upper-case word is caught and spoken.
    QTest::keyClicks(&game, "O'CLOCK");
    EXPECT_EQ(m_speaker.calls, std::vector<std::string>{"speak:o'clock"});
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "1"));
    EXPECT_EQ(std::count(m_sounds.begin(), m_sounds.end(), kKeySound), 7);

    // A typed beginning shows in red on the field mid-game.
    QTest::keyClicks(&game, "well");
    EXPECT_EQ(game.Field().Typed(), "well");
    Tick(game, CTypeWordCtrl::kMoveTimer, 20);
    SaveScreen(*m_pPage, "typeword.png");

    // The rest fall to the bottom: each one counts an error and sounds.
    m_sounds.clear();
    Tick(game, CTypeWordCtrl::kMoveTimer, 60);
    EXPECT_TRUE(game.Field().Falling().empty());
    EXPECT_EQ(game.Field().ErrorCount(), 2);
    EXPECT_EQ(std::count(m_sounds.begin(), m_sounds.end(), kWrongSound), 2);
    EXPECT_TRUE(WaitText(page.Html(), "ErrorCount", "2"));

    // Hidden: the timers stop and the field stays as it is.
    page.SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    EXPECT_TRUE(game.IsRunning());
    m_pPage->SwitchSubPage(0, 0);
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(TypeWordPageTest, SpeedAndSoundSettings)
{
    WritePrivateProfileString("TypeWord", "SpeedType", "4", m_fixture.m_app.App() + "Korvane.ini");
    CTypeWordPage& page = Open(MakeNumberedWords(3));
    CTypeWordCtrl& game = *page.Game();
    EXPECT_EQ(game.m_nSpeedFactor, 5);
    EXPECT_EQ(Eval(page.Html(), "document.getElementById('SpeedType').value"), "4");
    game.StopGame();
    Tick(game, CTypeWordCtrl::kAddTimer, 2);
    Tick(game, CTypeWordCtrl::kMoveTimer);
    // A key typed while the band had the focus counts like one typed on the field.
    m_fixture.Command("TextKeyPress_Char119", &page);
    EXPECT_EQ(game.Field().Typed(), "w");
    QTest::keyClicks(&game, "ord1");
    EXPECT_EQ(game.Field().RightCount(), 1);

    // A new speed restarts the counts, keeps the falling words, and is kept.
    const std::size_t nFalling = game.Field().Falling().size();
    SetSelect(page, page.Html(), "SpeedType", 0);
    EXPECT_EQ(Setting("TypeWord", "SpeedType"), "0");
    EXPECT_EQ(game.m_nSpeedFactor, 1);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(game.Field().RightCount(), 0);
    EXPECT_EQ(game.Field().Falling().size(), nFalling);
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "0"));

    // Sound off: typing is silent.
    game.StopGame();
    SetChecked(page, page.Html(), "chk_OpenVoice", false);
    EXPECT_EQ(Setting("TypeWord", "OpenVoice"), "0");
    m_sounds.clear();
    QTest::keyClicks(&game, "xyz");
    EXPECT_TRUE(m_sounds.empty());
}

TEST_F(TypeWordPageTest, LessonWithoutUnknownWordsIsAnEmptyGame)
{
    CTypeWordPage& page = Open({});
    CTypeWordCtrl& game = *page.Game();
    game.StopGame();
    Tick(game, CTypeWordCtrl::kAddTimer, 3);
    Tick(game, CTypeWordCtrl::kMoveTimer, 3);
    QTest::keyClicks(&game, "word");
    EXPECT_TRUE(game.Field().Falling().empty());
    EXPECT_EQ(game.Field().RightCount() + game.Field().ErrorCount(), 0);
    EXPECT_TRUE(m_speaker.calls.empty());
}

}  // namespace
