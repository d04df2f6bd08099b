#include "words/examine/examinepage.h"

#include "words/examine/testpages.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>

namespace {

// The examination page inside a word main page over a temporary application folder.
class ExaminePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWordSoundListener([this](int nSound) { m_sounds.push_back(nSound); });
        SeedWordRandom(7);
    }
    void TearDown() override
    {
        SetWordSoundListener(nullptr);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText;
    }

    void Ini(const char* pSection, const char* pKey, const char* pValue)
    {
        WritePrivateProfileString(pSection, pKey, pValue, m_fixture.m_app.App() + "Korvane.ini");
    }

    // Opens the sheet of sub-mode nSubMode over the words.
    CExaminePage& Start(int nSubMode, const WordInfoMap& words)
    {
        m_fixture.m_savedWords = words;
        CWordMainPage& main = m_fixture.StartMain();
        main.Hooks().relearnWords = [this](CWordMainPage&, const WordInfoMap& relearn) { m_relearn.push_back(relearn); };
        m_fixture.MainCommand("Examine" + std::to_string(nSubMode));
        auto* pPage = dynamic_cast<CExaminePage*>(main.GetSubPage(10));
        EXPECT_NE(pPage, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded(); }));
        EXPECT_TRUE(WaitUntil([&] { return ElementHtml(pPage->SheetView(), "Question").size() > 20; }));
        return *pPage;
    }

    // The question number of a word on the shuffled sheet.
    static int QuestionOf(const CExaminePage& page, const std::string& strWord)
    {
        for (int n : page.Sheet().Questions())
            if (page.Sheet().WordOf(n).strWord == strWord)
                return n;
        return 0;
    }

    static void Type(CExaminePage& page, int nQuestion, int nBox, const std::string& strText)
    {
        page.SheetView().SetElementValue(str::Format("Answer%d.%d", nQuestion, nBox), strText);
    }

    // The cell's text once it shows the expected one (a read on a loaded machine may
    // come back empty), else its last text.
    static std::string Cell(CExaminePage& page, const char* pId, const std::string& strExpected)
    {
        std::string text;
        WaitUntil([&] {
            page.TitleView().GetElementText(pId, text);
            return text == strExpected;
        }, 10000);
        return text;
    }

    void Command(CExaminePage& page, const std::string& strCommand)
    {
        m_fixture.Command(strCommand, &page);
    }

    std::string LastResult(const std::string& strWord, int nKind)
    {
        WordResultRecord record;
        m_fixture.m_records.GetWordResults(strWord, record);
        return record.GetCounter(nKind).S;
    }

    int ErrorCount(const std::string& strWord, int nKind)
    {
        WordErrorRecord record;
        m_fixture.m_errors.LoadErrorCounts(strWord, record);
        return record.counts[nKind];
    }

    TestPagesFixture m_fixture;
    std::vector<int> m_sounds;
    std::vector<WordInfoMap> m_relearn;
    std::vector<MessageBoxRequest> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
};

TEST_F(ExaminePageTest, TypedAnswersAreGradedOnceAndRecorded)
{
    Ini("Examine", "SetKnewWordAfterPassAllTest", "0");
    CExaminePage& page = Start(0, MakeWords({"apple", "bread", "cheese"}));
    ASSERT_EQ(page.GetTestKind(), kExamineMeaning);
    ASSERT_EQ(page.Sheet().QuestionCount(), 3);
    EXPECT_EQ(Cell(page, "NullCount", "3"), "3");
    const int nApple = QuestionOf(page, "apple");
    const int nBread = QuestionOf(page, "bread");
    const int nCheese = QuestionOf(page, "cheese");
    // Bread became known since the sheet was made; its wrong answer takes that back.
    m_fixture.m_knew.AddWord("bread", "", "n. 解释", "");

    Type(page, nApple, 1, " A p p L E ");
    Type(page, nBread, 1, "bred");
    // Enter walks the sheet in order, checking each question as its box is left; the
    // last Enter hands the sheet in.
    EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.1");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(PressKey(page, VK_RETURN));
        if (i < 3) {
            EXPECT_EQ(ActiveId(page.SheetView()), str::Format("Answer%d.1", i + 1));
            EXPECT_EQ(page.GetCurQuestion(), i + 1);
        }
    }
    EXPECT_EQ(Cell(page, "RightCount", "1"), "1");
    EXPECT_EQ(Cell(page, "ErrorCount", "1"), "1");
    EXPECT_EQ(Cell(page, "NullCount", "1"), "1");
    EXPECT_NE(ElementHtml(page.SheetView(), str::Format("Image%d", nApple)).find("Right.gif"), std::string::npos);
    EXPECT_NE(ElementHtml(page.SheetView(), str::Format("Image%d", nBread)).find("Error.gif"), std::string::npos);
    EXPECT_EQ(ElementHtml(page.SheetView(), str::Format("RightAnswer%d", nBread)), "bread");
    EXPECT_EQ(ElementHtml(page.SheetView(), str::Format("Image%d", nCheese)), "");

    EXPECT_EQ(LastResult("apple", kExamineMeaning), "P");
    EXPECT_EQ(LastResult("bread", kExamineMeaning), "E");
    EXPECT_EQ(LastResult("cheese", kExamineMeaning), "");
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("apple"));
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("bread"));
    EXPECT_EQ(ErrorCount("bread", kExamineMeaning), 1);
    // Sounds are on by default: one right and one wrong, judged one by one.
    std::sort(m_sounds.begin(), m_sounds.end());
    EXPECT_EQ(m_sounds, (std::vector<int>{kWrongSound, kRightSound}));

    // Handing in again counts nothing twice; the untouched question is checked once
    // it has an answer.
    Type(page, nCheese, 1, "cheese");
    Command(page, "Click_CheckAnswer");
    EXPECT_EQ(Cell(page, "RightCount", "2"), "2");
    EXPECT_EQ(Cell(page, "ErrorCount", "1"), "1");
    EXPECT_EQ(Cell(page, "NullCount", "0"), "0");
    EXPECT_EQ(ErrorCount("bread", kExamineMeaning), 1);

    // The words the learner missed go to the relearn dialog.
    Type(page, nApple, 1, "");
    Command(page, "Click_ReLearn");
    ASSERT_EQ(m_relearn.size(), 1u);
    std::vector<std::string> relearnt;
    for (const auto& [key, word] : m_relearn[0])
        relearnt.push_back(word.strWord);
    std::sort(relearnt.begin(), relearnt.end());
    EXPECT_EQ(relearnt, (std::vector<std::string>{"apple", "bread"}));

    // A passed word does not come back in this kind; the wrong one does.
    m_fixture.m_knew.RemoveWord("apple");
    m_fixture.MainCommand("Examine1");
    m_fixture.MainCommand("Examine0");
    ASSERT_TRUE(WaitUntil([&] { return page.Sheet().QuestionCount() == 1; }));
    EXPECT_EQ(page.Sheet().WordOf(1).strWord, "bread");
}

TEST_F(ExaminePageTest, PassAllNeedsEveryKind)
{
    // pass all is on by default: kinds 10, 11 and 12, and 13 for words the dictionary
    // has sentences of.
    WordInfoMap words = MakeWords({"apple", "bread", "cheese", "dates", "eggs"});
    m_fixture.m_records.SetTestResult("apple", kExamineSound, "P");
    m_fixture.m_records.SetTestResult("apple", kExamineChoice, "P");
    m_fixture.m_records.SetTestResult("bread", kExamineSound, "P");
    m_fixture.m_records.SetTestResult("bread", kExamineChoice, "P");
    m_fixture.m_records.SetTestResult("cheese", kExamineChoice, "P");
    CExaminePage& page = Start(0, words);
    m_fixture.m_pMain->DictExampleMap = {{"bread", "A ~bread^.|面包。#"}};
    for (const char* pWord : {"apple", "bread", "cheese"})
        Type(page, QuestionOf(page, pWord), 1, pWord);
    Command(page, "Click_CheckAnswer");
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("apple"));
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("bread")) << "the sentence test is still to pass";
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("cheese")) << "the sound test is still to pass";
    EXPECT_EQ(Cell(page, "RightCount", "3"), "3");
    EXPECT_EQ(Cell(page, "NullCount", "2"), "2");
}

// Pass all is on by default. A word the lesson spells with capitals has its earlier
// kinds recorded under whatever spelling the store keeps; passing the last kind must
// still find them and make the word known.
TEST_F(ExaminePageTest, WordsSpelledWithCapitalsBecomeKnownAfterEveryKind)
{
    struct Row {
        const char* pWord;     // as the lesson spells it
        const char* pEarlier;  // as the earlier kinds were recorded
    };
    const Row rows[] = {{"Monday", "monday"}, {"I", "i"}, {"Monday", "Monday"}, {"apple", "apple"}};
    WordInfoMap words;
    for (const Row& row : rows)
        if (std::none_of(words.begin(), words.end(), [&](const auto& e) { return e.second.strWord == row.pWord; }))
            words.emplace(static_cast<int>(words.size()) + 1, MakeWord(row.pWord));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pWord) + " / " + row.pEarlier);
        m_fixture.m_knew.RemoveWord(row.pWord);
        m_fixture.m_records.ResetWordResults(row.pWord);
        m_fixture.m_records.SetTestResult(row.pEarlier, kExamineSound, "P");
        m_fixture.m_records.SetTestResult(row.pEarlier, kExamineChoice, "P");
        if (!m_fixture.m_pMain)
            Start(0, words);
        else
            m_fixture.MainCommand("Examine0");
        auto* pPage = dynamic_cast<CExaminePage*>(m_fixture.m_pMain->GetSubPage(10));
        ASSERT_NE(pPage, nullptr);
        CExaminePage& page = *pPage;
        ASSERT_TRUE(WaitUntil([&] { return QuestionOf(page, row.pWord) != 0; }));
        Type(page, QuestionOf(page, row.pWord), 1, str::ToLower(row.pWord));
        Command(page, "Click_CheckAnswer");
        EXPECT_EQ(LastResult(row.pWord, kExamineMeaning), "P");
        EXPECT_TRUE(m_fixture.m_knew.IsKnown(row.pWord));
        // Known now, it leaves every sheet.
        m_fixture.MainCommand("Examine1");
        ASSERT_TRUE(WaitUntil([&] { return page.GetTestKind() == kExamineSound; }));
        EXPECT_EQ(QuestionOf(page, row.pWord), 0);
    }
}

// With one by one off nothing is graded while the learner types, yet the count of
// unanswered questions follows every box filled or emptied.
TEST_F(ExaminePageTest, UnansweredCountFollowsTheTyping)
{
    Ini("Examine", "ExamineOneByOne", "0");
    CExaminePage& page = Start(0, MakeWords({"apple", "bread", "cheese"}));
    ASSERT_EQ(Cell(page, "NullCount", "3"), "3");
    // Typed as a learner types: the value changes, then the key comes up.
    auto typeKeys = [&](int nQuestion, const std::string& strText) {
        Type(page, nQuestion, 1, strText);
        PageValue(page.SheetView(), str::Format("document.getElementById('Answer%d.1')"
                                                ".dispatchEvent(new KeyboardEvent('keyup'))", nQuestion));
    };
    const struct {
        int nQuestion;
        const char* pText;
        const char* pUnanswered;
    } steps[] = {
        {1, "a", "2"}, {1, "apple", "2"}, {2, "b", "1"}, {1, "", "2"}, {3, "  ", "2"}, {3, "c", "1"}, {1, "x", "0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(str::Format("question %d '%s'", step.nQuestion, step.pText));
        typeKeys(step.nQuestion, step.pText);
        EXPECT_EQ(Cell(page, "NullCount", step.pUnanswered), step.pUnanswered);
        EXPECT_EQ(Cell(page, "RightCount", "0"), "0");
    }
    // A box filled without a key is counted when the learner moves on from it.
    typeKeys(2, "");
    ASSERT_EQ(Cell(page, "NullCount", "1"), "1");
    Type(page, 2, 1, "bread");
    Command(page, "TextGetFocus_Answer2.1");
    Command(page, "TextGetFocus_Answer3.1");
    EXPECT_EQ(Cell(page, "NullCount", "0"), "0");
}

// Handing in grades the whole sheet and takes the learner to its top, where the score
// is shown, instead of leaving him at the last question; the keys go to the sheet from
// the start, not to the box that had the focus before.
TEST_F(ExaminePageTest, HandingInShowsTheScoreAtTheTopAndTheFirstBoxHasTheKeys)
{
    Ini("Examine", "ExamineOneByOne", "0");
    QLineEdit search(&m_fixture.m_main);
    search.setGeometry(0, 0, 100, 20);
    search.show();
    search.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(m_fixture.m_main.focusWidget(), &search);
    std::vector<const char*> names = {"apple", "bread", "cheese", "dates", "eggs", "fish", "grapes", "honey",
                                      "ice", "jam", "kiwi", "lemon", "mango", "nuts", "olive", "pear",
                                      "rice", "salt", "tea", "water"};
    WordInfoMap words;
    for (const char* pName : names)
        words.emplace(static_cast<int>(words.size()) + 1, MakeWord(pName));
    CExaminePage& page = Start(0, words);
    ASSERT_EQ(page.Sheet().QuestionCount(), 20);
    EXPECT_TRUE(WaitUntil([&] {
        QWidget* pFocus = m_fixture.m_main.focusWidget();
        return pFocus == &page.SheetView() || page.SheetView().isAncestorOf(pFocus);
    })) << "the keys stay with the box that had them";
    EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.1");

    Type(page, 1, 1, page.Sheet().WordOf(1).strWord);
    Type(page, 2, 1, "wrong");
    Type(page, 20, 1, page.Sheet().WordOf(20).strWord);
    page.SheetView().FocusElement("Answer20.1");
    ASSERT_TRUE(WaitUntil([&] { return PageValue(page.SheetView(), "window.scrollY") != "0"; }));
    Command(page, "Click_CheckAnswer");
    EXPECT_EQ(Cell(page, "RightCount", "2"), "2");
    EXPECT_EQ(Cell(page, "ErrorCount", "1"), "1");
    EXPECT_EQ(Cell(page, "NullCount", "17"), "17");
    EXPECT_TRUE(WaitUntil([&] { return PageValue(page.SheetView(), "window.scrollY") == "0"; }));
    EXPECT_EQ(ElementHtml(page.SheetView(), "Result"), "已交卷：答对 2 题，答错 1 题，未填 17 题");
    EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.1");
    EXPECT_EQ(page.GetCurQuestion(), 1);
    SaveScreen(*m_fixture.m_pMain, page.SheetView(), "examine_handed_in.png");
    // A new sheet starts without the old score.
    m_fixture.MainCommand("Examine1");
    ASSERT_TRUE(WaitUntil([&] { return page.GetTestKind() == kExamineSound; }));
    EXPECT_TRUE(WaitUntil([&] { return ElementHtml(page.SheetView(), "Result").empty(); }));
}

TEST_F(ExaminePageTest, FocusFollowsTheGapsOfSentences)
{
    Ini("Examine", "OpenVoice", "0");
    WordInfoMap words;
    words[1] = MakeWord("look after", "照顾");
    words[1].strExamples = "Please ~look^ well ~after^ it.|请照顾好它。#";
    words[2] = MakeWord("interview", "面试");
    words[2].strExamples = "An ~interview^ today.|今天有面试。#";
    CExaminePage& page = Start(3, words);
    const int nPhrase = QuestionOf(page, "look after");
    const int nOther = QuestionOf(page, "interview");
    ASSERT_EQ(page.Sheet().QuestionCount(), 2);
    EXPECT_EQ(PageValue(page.SheetView(), "document.getElementById('Answer2.1').style.width"),
              nOther == 2 ? "113px" : "53px");

    // The first gap of the first question has the focus; Enter moves through the gaps
    // of a sentence before it checks it.
    EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.1");
    Type(page, nPhrase, 1, "Look");
    Type(page, nPhrase, 2, "AFTER");
    Type(page, nOther, 1, "intervew");
    if (nPhrase == 1) {
        PressKey(page, VK_RETURN);
        EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.2");
        EXPECT_EQ(Cell(page, "RightCount", "0"), "0");
        PressKey(page, VK_RETURN);
        EXPECT_EQ(ActiveId(page.SheetView()), "Answer2.1");
        EXPECT_EQ(Cell(page, "RightCount", "1"), "1");
        // Up from the second question checks it and goes back to the first.
        PressKey(page, VK_UP);
        EXPECT_EQ(ActiveId(page.SheetView()), "Answer1.1");
    } else {
        PressKey(page, VK_RETURN);
        EXPECT_EQ(ActiveId(page.SheetView()), "Answer2.1");
        PressKey(page, VK_RETURN);
        EXPECT_EQ(ActiveId(page.SheetView()), "Answer2.2");
        PressKey(page, VK_RETURN);  // the last gap of the last question: handed in
    }
    EXPECT_EQ(Cell(page, "RightCount", "1"), "1");
    EXPECT_EQ(Cell(page, "ErrorCount", "1"), "1");
    EXPECT_EQ(LastResult("look after", kExamineSentence), "P");
    EXPECT_EQ(LastResult("interview", kExamineSentence), "E");
    EXPECT_EQ(ErrorCount("interview", kExamineSentence), 1);
    EXPECT_TRUE(m_sounds.empty()) << "the sounds are off";
    EXPECT_TRUE(PressKey(page, VK_ESCAPE));
    SaveScreen(*m_fixture.m_pMain, page.SheetView(), "examine_sentence.png");
}

TEST_F(ExaminePageTest, ChoicesAreClickedAndTheModeIsKept)
{
    CExaminePage& page = Start(2, MakeWords({"apple", "bread", "cheese", "dates", "eggs"}));
    ASSERT_EQ(page.Sheet().QuestionCount(), 5);
    const int nApple = QuestionOf(page, "apple");
    const std::string right = page.Sheet().Expected(nApple);
    const int nWrongSlot = (right[0] - 'A' + 1) % 4;
    // A click fills the letter into the box and, one by one, checks the question.
    Command(page, str::Format("Click_Answer%d_%d", nApple, nWrongSlot));
    EXPECT_EQ(PageValue(page.SheetView(), str::Format("document.getElementById('Answer%d.1').value", nApple)),
              std::string(1, static_cast<char>('A' + nWrongSlot)));
    EXPECT_EQ(LastResult("apple", kExamineChoice), "E");
    // The question is checked once: a second click changes nothing, not even its box.
    Command(page, str::Format("Click_Answer%d_%d", nApple, right[0] - 'A'));
    EXPECT_EQ(LastResult("apple", kExamineChoice), "E");
    EXPECT_EQ(PageValue(page.SheetView(), str::Format("document.getElementById('Answer%d.1').value", nApple)),
              std::string(1, static_cast<char>('A' + nWrongSlot)));
    EXPECT_EQ(Cell(page, "ErrorCount", "1"), "1");
    EXPECT_EQ(Cell(page, "RightCount", "0"), "0");
    const int nBread = QuestionOf(page, "bread");
    Command(page, str::Format("Click_Answer%d_%d", nBread, page.Sheet().Expected(nBread)[0] - 'A'));
    EXPECT_EQ(LastResult("bread", kExamineChoice), "P");
    SaveScreen(*m_fixture.m_pMain, page.SheetView(), "examine_choice.png");

    // The other mode is written at once and rebuilds the sheet with words as choices.
    Command(page, "RadioClick_ChoiceType_radio1");
    EXPECT_EQ(GetPrivateProfileInt("Examine", "ChoiceType", 0, m_fixture.m_app.App() + "Korvane.ini"), 1);
    EXPECT_EQ(Cell(page, "ErrorCount", "0"), "0");
    EXPECT_NE(ElementHtml(page.SheetView(), "Question").find("<td class=\"td_Explain\">apple</td>"), std::string::npos);
}

TEST_F(ExaminePageTest, FewWordsAndFinishedSheets)
{
    CExaminePage& page = Start(2, MakeWords({"apple", "bread"}));
    EXPECT_NE(ElementHtml(page.SheetView(), "Question").find("本单元的单词太少"), std::string::npos);
    // Enter on a sheet without questions does nothing.
    EXPECT_TRUE(PressKey(page, VK_RETURN));
    EXPECT_EQ(Cell(page, "RightCount", "0"), "0");

    m_fixture.m_knew.AddWord("apple", "", "n. 解释", "");
    m_fixture.m_knew.AddWord("bread", "", "n. 解释", "");
    m_fixture.MainCommand("Examine1");
    ASSERT_TRUE(WaitUntil([&] {
        return ElementHtml(page.SheetView(), "Question").find("本单元的听音填词已经测完了") != std::string::npos;
    }));
}

TEST_F(ExaminePageTest, ScreensOfTheTypedKinds)
{
    WordInfoMap words = MakeWords({"apple", "bread", "cheese"});
    words[1].strExplain = "n. 苹果；苹果树";
    words[2].strExplain = "n. 面包；生计";
    words[3].strExplain = "n. 奶酪；干酪";
    CExaminePage& page = Start(0, words);
    Type(page, 1, 1, page.Sheet().WordOf(1).strWord);
    Type(page, 2, 1, "wrong");
    PressKey(page, VK_RETURN);
    PressKey(page, VK_RETURN);
    SaveScreen(*m_fixture.m_pMain, page.SheetView(), "examine_meaning.png");
    m_fixture.MainCommand("Examine1");
    ASSERT_TRUE(WaitUntil([&] { return ElementHtml(page.SheetView(), "Question").find("app:Speech") != std::string::npos; }));
    SaveScreen(*m_fixture.m_pMain, page.SheetView(), "examine_sound.png");
}

}  // namespace
