#include "words/games/listen/listenlearnpage.h"
#include "words/games/spell/spelllearnpage.h"

#include "common/text/texthelpers.h"
#include "words/games/gamepagetesting.h"
#include "words/games/gametesting.h"
#include "words/steps/wordrandom.h"

#include <QTest>

namespace {

class DictationPageTest : public GamePageTest {
protected:
    template <class Page>
    Page& OpenDictation(int nIndex, const WordInfoMap& words)
    {
        // Shuffled steps come out in this order with this seed; the tests name the
        // current word rather than rely on it.
        SeedWordRandom(1);
        return GamePageTest::Open<Page>(nIndex, words);
    }
    // Types the answer into "Answer" and presses Enter in the page, as the learner does.
    static void Answer(CDictationPage& page, const std::string& strAnswer)
    {
        page.Html().SetElementValue("Answer", strAnswer);
        QWidget* pInput = page.Html().GetBrowserView()->focusProxy();
        QTest::keyClick(pInput ? pInput : static_cast<QWidget*>(&page.Html()), Qt::Key_Return);
    }
    std::string Info(CDictationPage& page) { return Text(page.Html(), "Info"); }
    int Passes(const CDictationPage& page, const std::string& strWord, int nType)
    {
        const auto it = page.Rounds().find(strWord);
        return it == page.Rounds().end() ? 0 : it->second.GetCounter(nType).R;
    }
    int Errors(const std::string& strWord, int nKind)
    {
        WordErrorRecord record;
        m_fixture.m_errors.LoadErrorCounts(strWord, record);
        return record.counts[nKind];
    }
    static std::string PendingList(const CDictationPage& page)
    {
        std::string list;
        for (const auto& [key, info] : page.PendingWords())
            list += info.strWord + ";";
        return list;
    }
};

WordInfoMap ListenWords()
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("apple pie", "n. 苹果派"));
    words.emplace(2, MakeGameWord("well-known", "adj. 著名的#adj. 众所周知的"));
    words.emplace(3, MakeGameWord("o'clock", "adv. 点钟"));
    return words;
}

TEST_F(DictationPageTest, ListenSpeaksEachWordForItsOwnLength)
{
    // Long speaking times: the repeat timer never fires by itself during the test.
    m_speaker.durations = {{"apple pie", 100.0}, {"well-known", 50.0}, {"o'clock", 70.0}};
    CListenLearnPage& page = OpenDictation<CListenLearnPage>(6, ListenWords());
    page.SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    const std::string strFirst = page.CurrentWord().strWord;
    ASSERT_FALSE(strFirst.empty());
    // Spoken first, then its time is asked: the time of the word just heard.
    EXPECT_EQ(m_speaker.calls,
              (std::vector<std::string>{"voice:0", "speak:" + strFirst, "duration:" + strFirst}));
    EXPECT_EQ(page.RepeatInterval(), static_cast<int>((m_speaker.durations[strFirst] + 0.4) * 1000));
    EXPECT_EQ(page.SpeaksLeft(), 3);
    // SpeechTimes 2: heard three times in all, then the timer stops.
    page.SendMessage(WM_TIMER, CListenLearnPage::kRepeatTimer, 0);
    EXPECT_EQ(page.RepeatInterval(), static_cast<int>((m_speaker.durations[strFirst] + 0.4) * 1000));
    page.SendMessage(WM_TIMER, CListenLearnPage::kRepeatTimer, 0);
    EXPECT_EQ(page.RepeatInterval(), 0);
    EXPECT_EQ(m_speaker.Count("speak:" + strFirst), 3);
    // The word is heard, never shown: "Word" holds a blank.
    EXPECT_TRUE(WaitText(page.Html(), "Word", " "));

    // Right, with the hyphen and letter case of the learner's choice.
    m_speaker.calls.clear();
    std::string strAnswer = strFirst;
    strAnswer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(strAnswer[0])));
    Answer(page, strAnswer + "-");
    EXPECT_EQ(Passes(page, strFirst, 3), 1);
    EXPECT_TRUE(WaitText(page.LastWordHtml(), "Word", strFirst));
    const std::string strSecond = page.CurrentWord().strWord;
    EXPECT_NE(strSecond, strFirst);
    // Requeued: it needs LearnTimes + 1 = 3 passes.
    EXPECT_EQ(page.PendingWords().rbegin()->second.strWord, strFirst);
    EXPECT_EQ(m_speaker.calls, (std::vector<std::string>{"speak:" + strFirst, "speak:" + strSecond,
                                                         "duration:" + strSecond}));
    // The next word repeats after its own length, not after the last word's.
    EXPECT_EQ(page.RepeatInterval(), static_cast<int>((m_speaker.durations[strSecond] + 0.4) * 1000));
}

TEST_F(DictationPageTest, ListenWrongAnswerRewritesAndRecords)
{
    CListenLearnPage& page = OpenDictation<CListenLearnPage>(6, ListenWords());
    const std::string strWord = page.CurrentWord().strWord;
    m_fixture.m_knew.AddWord(strWord, "", "词", "");
    ASSERT_TRUE(m_fixture.m_knew.IsKnown(strWord));

    Answer(page, "");
    EXPECT_EQ(m_sounds, std::vector<int>{kWrongSound});
    EXPECT_TRUE(WaitUntil([&] { return Info(page).find("[" + strWord + "]") != std::string::npos; }, 5000));
    EXPECT_NE(Info(page).find("再连续默写3遍"), std::string::npos);
    EXPECT_NE(Text(page.Html(), "Example").find("解释: "), std::string::npos);
    EXPECT_EQ(Errors(strWord, 3), 1);
    // Heard wrong: not known any more.
    EXPECT_FALSE(m_fixture.m_knew.IsKnown(strWord));
    SaveScreen(*m_pPage, "listen.png");

    Answer(page, "nonsense");
    EXPECT_TRUE(WaitUntil([&] { return Info(page).find("不会吧") != std::string::npos; }, 5000));
    for (const char* pLeft : {"请再默写3遍!", "请再默写2遍!", "请再默写1遍!"}) {
        Answer(page, strWord);
        EXPECT_TRUE(WaitText(page.Html(), "Info", pLeft));
    }
    EXPECT_EQ(page.CurrentWord().strWord, strWord);
    // Right again after the rewrites: back to the end of the words, without a pass.
    Answer(page, strWord);
    EXPECT_EQ(Passes(page, strWord, 3), 0);
    EXPECT_EQ(page.PendingWords().rbegin()->second.strWord, strWord);
    EXPECT_EQ(page.PendingWords().size(), 3u);

    // The letters' mask, kept in the settings.
    SetChecked(page, page.Html(), "chk_ShowLength", true);
    EXPECT_EQ(Setting("ListenLearn", "ShowLength"), "1");
    EXPECT_TRUE(WaitText(page.Html(), "Word", MaskLetters(page.CurrentWord().strWord)));
}

TEST_F(DictationPageTest, ListenButtonsAndTheEndOfTheStep)
{
    CListenLearnPage& page = OpenDictation<CListenLearnPage>(6, ListenWords());
    const std::string strForgot = page.CurrentWord().strWord;
    m_fixture.Command("Click_IForgot", &page);
    EXPECT_EQ(page.Drill().RewritesLeft(), 2);
    EXPECT_FALSE(page.Drill().IsWrong());
    EXPECT_EQ(Errors(strForgot, 3), 1);
    EXPECT_EQ(m_speaker.calls.back(), "speak:" + strForgot);
    EXPECT_TRUE(WaitUntil([&] { return Info(page).find("正确答案是:[" + strForgot + "]") != std::string::npos; }, 5000));

    // "I knew it" in the middle of the rewrites: the next word starts in normal mode.
    m_fixture.Command("Click_IKnew", &page);
    EXPECT_EQ(page.Drill().RewritesLeft(), 0);
    EXPECT_EQ(m_sounds.back(), kRightSound);
    EXPECT_EQ(page.PendingWords().size(), 2u);
    EXPECT_EQ(page.Rounds().at(strForgot).GetCounter(3).S, "K");
    m_fixture.Command("Click_IKnew", &page);
    m_fixture.Command("Click_IKnew", &page);
    EXPECT_TRUE(page.PendingWords().empty());
    EXPECT_TRUE(WaitText(page.Html(), "Word", "本课程的听写强化已经完成!"));

    // Finished: Enter and the buttons do nothing.
    const std::size_t nCalls = m_speaker.calls.size();
    Answer(page, "anything");
    m_fixture.Command("Click_IKnew", &page);
    m_fixture.Command("Click_IForgot", &page);
    EXPECT_EQ(m_speaker.calls.size(), nCalls);

    // Hidden: speech stops.
    m_pPage->SwitchSubPage(0, 0);
    EXPECT_EQ(m_speaker.calls.back(), "stop");
}

TEST_F(DictationPageTest, SpellShowsTheMeaningAndEscapesTheWord)
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("R&D <b>", "n. 研发#n. 开发"));
    CSpellLearnPage& page = OpenDictation<CSpellLearnPage>(5, words);
    // The senses joined; the word itself is not spoken when it is asked.
    EXPECT_TRUE(WaitText(page.Html(), "Explain", "n. 研发；n. 开发"));
    EXPECT_TRUE(m_speaker.calls.empty());

    Answer(page, "rnd");
    EXPECT_EQ(page.Drill().RewritesLeft(), 2);
    EXPECT_TRUE(WaitUntil([&] { return Info(page).find("R&D <b>") != std::string::npos; }, 5000));
    // Shown as text: no element came out of the word.
    EXPECT_EQ(Eval(page.Html(), "document.getElementById('Info').getElementsByTagName('b').length"), "0");
    SaveScreen(*m_pPage, "spell.png");

    // The rewrite line is black on this page.
    Answer(page, "rd-B");
    EXPECT_EQ(page.Drill().RewritesLeft(), 1);
    EXPECT_TRUE(WaitUntil([&] { return InnerHtml(page.Html(), "Info").find("black") != std::string::npos; }, 5000))
        << InnerHtml(page.Html(), "Info");
}

TEST_F(DictationPageTest, SpellAsksTheLongestWaitingWordFirst)
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("alpha", "甲"));
    words.emplace(2, MakeGameWord("beta", "乙"));
    words.emplace(3, MakeGameWord("gamma", "丙"));
    m_fixture.m_knew.AddWord("delta", "", "丁", "");
    words.emplace(4, MakeGameWord("delta", "丁"));
    CSpellLearnPage& page = OpenDictation<CSpellLearnPage>(5, words);
    EXPECT_EQ(page.PendingWords().size(), 3u);
    const std::string strA = page.CurrentWord().strWord;
    Answer(page, strA);
    const std::string strB = page.CurrentWord().strWord;
    ASSERT_NE(strA, strB);
    // A minute later the first word has waited long enough: it comes before the third.
    m_fixture.m_clock.Set(2024, 3, 10, 12, 1, 0);
    Answer(page, strB);
    EXPECT_EQ(page.CurrentWord().strWord, strA);
    EXPECT_EQ(Passes(page, strA, 2), 1);
    EXPECT_EQ(Passes(page, strB, 2), 1);
    // A wrong spelling leaves the known-word list alone.
    m_fixture.m_knew.AddWord(strA, "", "甲", "");
    ASSERT_TRUE(m_fixture.m_knew.IsKnown(strA));
    Answer(page, "wrong");
    EXPECT_EQ(Errors(strA, 2), 1);
    EXPECT_TRUE(m_fixture.m_knew.IsKnown(strA));

    // LearnTimes 1: two passes in a row finish a word.
    SetSelect(page, page.Html(), "LearnTimes", 1);
    EXPECT_EQ(Setting("SpellLearn", "LearnTimes"), "1");
    EXPECT_EQ(page.PassTarget(), 2);
}

}  // namespace
