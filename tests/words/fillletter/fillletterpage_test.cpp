/*
 * Tests the fill-letter page in a full main-page fixture. Start saves the words, runs the
 * "FillLetter" command, takes sub page 8 and waits until the page has loaded and its "Word"
 * element is filled. Answers are typed into "Answer" and sent with Enter. Played sounds are
 * collected through the listener, the random seed is fixed so masks repeat, and the skin's common
 * folder is pointed at the app folder and restored in TearDown. Any message box shown during a
 * test is collected and fails the test.
 */
#include "words/fillletter/fillletterpage.h"

#include "words/examine/testpages.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "uikit/skin/skinsettings.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"

#include <gtest/gtest.h>

namespace {

class FillLetterPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each sound id is appended, so a test can compare the exact sequence of right and wrong
        // sounds.
        SetWordSoundListener([this](int nSound) { m_sounds.push_back(nSound); });
        SeedWordRandom(5);
        m_oldCommon = GetSkinSettings().strCommonFolder;
        GetSkinSettings().strCommonFolder = KORV_APP_DIR "/Skin/Common/";
    }
    void TearDown() override
    {
        GetSkinSettings().strCommonFolder = m_oldCommon;
        SetWordSoundListener(nullptr);
        // The streamed text is built only when the expectation fails, so front() is reached only
        // when the list is not empty.
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText;
    }

    CFillLetterPage& Start(const WordInfoMap& words)
    {
        m_fixture.m_savedWords = words;
        CWordMainPage& main = m_fixture.StartMain();
        m_fixture.MainCommand("FillLetter");
        auto* pPage = dynamic_cast<CFillLetterPage*>(main.GetSubPage(8));
        EXPECT_NE(pPage, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded(); }));
        EXPECT_TRUE(WaitUntil([&] { return ElementHtml(pPage->Html(), "Word") != "<none>"; }));
        return *pPage;
    }

    // The letters the current word is missing, in order.
    static std::string Missing(const CFillLetterPage& page)
    {
        std::string letters;
        // Hidden() is keyed by byte position in the word, so the letters come out left to right.
        for (const auto& [nPos, blank] : page.Masked().Hidden())
            letters += page.Masked().Word()[static_cast<std::size_t>(nPos)];
        return letters;
    }

    static void Answer(CFillLetterPage& page, const std::string& strTyped)
    {
        page.Html().SetElementValue("Answer", strTyped);
        PressKey(page, VK_RETURN);
    }

    static std::string Words(const CFillLetterPage& page)
    {
        std::string list;
        for (const auto& [key, word] : page.StepWords())
            list += word.strWord + " ";
        return list;
    }

    static std::string Text(CFillLetterPage& page, const char* pId)
    {
        std::string text;
        page.Html().GetElementText(pId, text);
        return text;
    }

    TestPagesFixture m_fixture;
    std::string m_oldCommon;
    std::vector<int> m_sounds;
    std::vector<MessageBoxRequest> m_boxes;
    // Declared after m_boxes, so it is constructed after the vector it fills and destroyed before
    // it.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
};

TEST_F(FillLetterPageTest, RightAndWrongAnswers)
{
    WordInfoMap words = MakeWords({"apple", "bread", "cheese"});
    words[1].strPhonetic = "'ApEl";
    CFillLetterPage& page = Start(words);
    EXPECT_EQ(page.GetDifficulty(), 1);
    EXPECT_EQ(page.StepWords().size(), 3u);
    const std::string first = page.CurrentWord().strWord;
    ASSERT_FALSE(first.empty());
    // Difficulty 1 is the default; the number of blanks must match CountHiddenLetters for the
    // current word.
    EXPECT_EQ(static_cast<int>(page.Masked().Hidden().size()), CountHiddenLetters(first, 1));
    EXPECT_EQ(Text(page, "Explain"), "n. 解释");
    EXPECT_EQ(ActiveId(page.Html()), "Answer");
    EXPECT_NE(ElementHtml(page.Html(), "Word").find("&nbsp;"), std::string::npos);
    SaveScreen(*m_fixture.m_pMain, page.Html(), "fillletter.png");

    // Two wrong answers: the word stays, goes to the end once, and nothing else moves.
    const std::string before = Words(page);
    // A first wrong answer keeps the word, shows it in the result text, counts one error and moves
    // the word to the end of the list.
    Answer(page, "zzzzzz");
    EXPECT_EQ(page.CurrentWord().strWord, first);
    EXPECT_EQ(Text(page, "Result"), "错误，单词为：" + first + "，请再次输入！");
    EXPECT_EQ(Text(page, "ErrorCount"), "1");
    const std::string afterOne = Words(page);
    EXPECT_EQ(afterOne.substr(afterOne.size() - first.size() - 1), first + " ");
    Answer(page, "q");
    // A second wrong answer on the same word counts another error but leaves the order unchanged.
    EXPECT_EQ(Words(page), afterOne);
    EXPECT_EQ(Text(page, "ErrorCount"), "2");
    SaveScreen(*m_fixture.m_pMain, page.Html(), "fillletter_wrong.png");

    // The retried word leaves the list without a point; the others stay.
    std::string missing = Missing(page);
    for (char& ch : missing)
        ch = static_cast<char>(ch - 32);  // capitals are accepted
    Answer(page, missing);
    // A right answer after wrong tries removes the word but adds no point, so RightCount stays
    // empty.
    EXPECT_EQ(Text(page, "RightCount"), "");
    EXPECT_EQ(page.StepWords().size(), 2u);
    EXPECT_EQ(Words(page).find(first + " "), std::string::npos);
    EXPECT_EQ(Text(page, "Result"), "");

    // A right answer at the first try scores.
    Answer(page, Missing(page));
    EXPECT_EQ(Text(page, "RightCount"), "1");
    EXPECT_EQ(page.StepWords().size(), 1u);
    Answer(page, Missing(page));
    EXPECT_EQ(Text(page, "RightCount"), "2");
    EXPECT_TRUE(page.StepWords().empty());
    // The retried word's right answer still plays the right sound: two wrong sounds, then three
    // right ones.
    EXPECT_EQ(m_sounds, (std::vector<int>{kWrongSound, kWrongSound, kRightSound, kRightSound, kRightSound}));

    // With the list empty, Enter does nothing.
    EXPECT_TRUE(PressKey(page, VK_RETURN));
    EXPECT_EQ(Text(page, "RightCount"), "2");
    EXPECT_EQ(m_sounds.size(), 5u);
    // Nothing was recorded.
    WordResultRecord record;
    // Passes if no result exists for "apple" or its counters are empty; the page writes no
    // counters.
    EXPECT_FALSE(m_fixture.m_records.GetWordResults("apple", record) && !record.counters.empty());
}

TEST_F(FillLetterPageTest, TypedLettersShowAndSettingsAreKept)
{
    CFillLetterPage& page = Start(MakeWords({"apple", "bread"}));
    const std::string missing = Missing(page);
    page.Html().SetElementValue("Answer", missing.substr(0, 1));
    m_fixture.Command("TextKeyUp_Answer", &page);
    // Typing one letter into "Answer" and raising the key-up command fills the first blank with
    // that letter, underlined.
    EXPECT_NE(ElementHtml(page.Html(), "Word").find(std::string("<u style=\"margin:0 1px;\">") + missing[0] + "</u>"),
              std::string::npos);

    // A new difficulty is written and shows another word at once.
    page.Html().SetElementValue("DifficultyType", "2");
    m_fixture.Command("Click_DifficultyType", &page);
    const std::string ini = m_fixture.m_app.App() + "Korvane.ini";
    // The default of 1 passed here means only a written value can read back as 2.
    EXPECT_EQ(GetPrivateProfileInt("FillLetter", "DifficultyType", 1, ini), 2);
    EXPECT_EQ(static_cast<int>(page.Masked().Hidden().size()), CountHiddenLetters(page.CurrentWord().strWord, 2));

    // The sound option is written and read back at the next load.
    page.Html().SetElementChecked("chk_OpenVoice", FALSE);
    m_fixture.Command("Click_chk_OpenVoice", &page);
    EXPECT_EQ(GetPrivateProfileInt("FillLetter", "OpenVoice", 1, ini), 0);
    // With the sound option off, a key press in "Answer" plays nothing.
    m_fixture.Command("TextKeyPress_Answer", &page);
    EXPECT_TRUE(m_sounds.empty());
    // Running "Init" again reloads both settings from the ini into the page controls.
    m_fixture.Command("Init", &page);
    EXPECT_EQ(PageValue(page.Html(), "document.getElementById('chk_OpenVoice').checked"), "false");
    EXPECT_EQ(PageValue(page.Html(), "document.getElementById('DifficultyType').value"), "2");
}

}  // namespace
