// A dictation test on the subtitles of a film made at test time: the learner listens to
// a line, types answers with the keyboard, checks them, shows the right answers and
// moves the passed words into the known-word list.

#include "modules/film/dictation/mediaexaminedlg.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/filmpanetesting.h"
#include "platform/profile.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/testmedia.h"
#include "support/wait.h"
#include "uikit/skin/controlbase.h"
#include "uikit/pages/pagemessages.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"
#include "words/sounds/wordsounds.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using filmpanes::Eval;

class ExamPageStandIn : public Window {
public:
    ExamPageStandIn()
    {
        OnMessage(WM_PLAY_RANGE, [this](WPARAM w, LPARAM l) -> LRESULT {
            ranges.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return 0;
        });
        OnMessage(WM_EXAMINE_CLOSED, [this](WPARAM, LPARAM) -> LRESULT {
            ++nClosed;
            return 0;
        });
    }
    std::vector<std::pair<int, int>> ranges;
    int nClosed = 0;
};

class DictationDialog : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        ASSERT_TRUE(m_dict.Load(std::string(KORV_APP_DIR) + "/Dicts/MainDict.dic"));
        m_dict.SetEntryCount(1);
        m_newWords.SetRootFolder(m_app.Gbk());
        m_known.SetRootFolder(m_app.Gbk());
        SetWordSoundListener([this](int nSound) { m_sounds.push_back(nSound); });

        // The film and its subtitles, as the film page would play them; lines 1 and 3
        // are the learner's key lines, line 2 holds a word of the new-word book.
        const std::filesystem::path film = testmedia::MakeMp4(m_app.Path() / "out", "film.mp4", 10.0, 160, 120);
        ASSERT_FALSE(film.empty()) << "ffmpeg could not make the film";
        const std::string strSrt = m_app.Gbk("out/film.srt");
        ASSERT_TRUE(filmpanes::WriteSrt(strSrt, {{1000, 2900, "Where are you going?", "你去哪儿？"},
                                                 {3000, 4900, "To the station.", "去车站。"},
                                                 {5000, 6900, "Don't worry.", "别担心。"},
                                                 {7000, 8900, "Let's take a taxi.", "我们打车吧。"}}));
        CMediaLyricFile file;
        ASSERT_EQ(file.Load(strSrt), 1);
        m_lines = file.GetLoadedLines();
        m_lines.at(1000).nData = 1;
        m_lines.at(5000).nData = 1;
        AddFromDictionary(m_newWords, "station");
    }
    void TearDown() override
    {
        SetWordSoundListener(nullptr);
        SkinnedDialogTest::TearDown();
    }

    void AddFromDictionary(CNewWordStore& store, const std::string& strWord)
    {
        m_dict.Lookup(strWord);
        const WordInfo entry = m_dict.CurrentEntry();
        ASSERT_EQ(entry.strWord, strWord);
        store.AddWord(entry.strWord, entry.strPhonetic, entry.strExplain, "");
    }

    void Open(CMediaExamineDlg& dlg)
    {
        dlg.SetFilmPage(&m_page);
        dlg.SetLines(m_lines);
        dlg.SetStores(&m_dict, &m_newWords, &m_known);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsPageLoaded(); }));
    }

    // Keys go where the learner's keys go: to the page's focused blank.
    static QWidget* Keys(CMediaExamineDlg& dlg) { return dlg.Html().GetBrowserView()->focusProxy(); }

    std::string Value(CMediaExamineDlg& dlg, int k)
    {
        return Eval(dlg.Html(), "document.getElementById('Answer" + std::to_string(k) + "').value");
    }

    // Key by key, as the learner types. The browser may drop a key that arrives in the
    // instant its focus moves to the blank; such a key is typed again, as a learner
    // would on seeing it missing.
    void TypeInto(CMediaExamineDlg& dlg, int k, const std::string& strText)
    {
        ASSERT_TRUE(WaitUntil([&] { return dlg.GetCurrentBlank() == k; })) << "blank " << k;
        ASSERT_TRUE(WaitUntil(
            [&] { return Eval(dlg.Html(), "document.activeElement.id") == "Answer" + std::to_string(k); }));
        for (std::size_t i = 0; i < strText.size(); ++i) {
            const std::string strWanted = strText.substr(0, i + 1);
            for (int nTry = 0; nTry < 3 && Value(dlg, k) != strWanted; ++nTry) {
                QTest::keyClicks(Keys(dlg), QString(QChar(strText[i])));
                WaitUntil([&] { return Value(dlg, k) == strWanted; }, 3000);
            }
            ASSERT_EQ(Value(dlg, k), strWanted);
        }
    }

    ExamPageStandIn m_page;
    CDictionaryIndex m_dict;
    CNewWordStore m_newWords;
    CKnewWordStore m_known;
    LyricLineMap m_lines;
    std::vector<int> m_sounds;
};

TEST_F(DictationDialog, TypedAnswersAreMarkedAndScored)
{
    AddFromDictionary(m_newWords, "worry");  // wrongly typed below: must stay in the book
    CMediaExamineDlg dlg;
    Open(dlg);
    // Key lines 1 and 3 with every word blanked, line 2 with its book word; line 4 is
    // neither and is not asked.
    const std::map<int, std::string> expected = {{0, "Where"}, {1, "are"}, {2, "you"}, {3, "going"}, {4, "station"},
                                                 {5, "Don"},   {6, "'"},   {7, "t"},   {8, "worry"}};
    ASSERT_EQ(dlg.GetAnswers(), expected);
    EXPECT_EQ(Eval(dlg.Html(), "String(document.getElementById('SubTitle4'))"), "null");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('Chinese1').innerText"), "你去哪儿？");

    // Each line's number button stands level with the first thing of its sentence, a
    // blank or a word.
    EXPECT_EQ(Eval(dlg.Html(), "(function(){var off=[];document.querySelectorAll('.btnIndex').forEach(function(b){"
                               "var e=b.closest('tr').querySelector('.td_English');var n=e.firstChild;"
                               "var r=document.createRange();r.selectNode(n);var f=r.getClientRects()[0];"
                               "var c=b.getBoundingClientRect();"
                               "var d=Math.round((c.top+c.bottom)/2-(f.top+f.bottom)/2);"
                               "if(Math.abs(d)>2)off.push(b.value+':'+d);});return off.join(' ');})()"),
              "")
        << "buttons this many pixels off their line";

    // The line's button plays its range on the film page.
    Eval(dlg.Html(), "document.getElementById('SkipToIndex:5000').click()");
    ASSERT_TRUE(WaitUntil([&] { return !m_page.ranges.empty(); }));
    EXPECT_EQ(m_page.ranges.front(), std::make_pair(5000, 6900));

    dlg.Html().FocusElement("Answer0");
    TypeInto(dlg, 0, "wher");  // wrong
    QTest::keyClick(Keys(dlg), Qt::Key_Return);
    TypeInto(dlg, 1, "ARE");  // right: case does not count
    QTest::keyClick(Keys(dlg), Qt::Key_Down);
    TypeInto(dlg, 2, "you");
    // Up reaches the first blank again.
    QTest::keyClick(Keys(dlg), Qt::Key_Up);
    QTest::keyClick(Keys(dlg), Qt::Key_Up);
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetCurrentBlank() == 0; }));
    EXPECT_FALSE(m_sounds.empty());
    EXPECT_EQ(m_sounds.back(), kKeySound);

    dlg.Html().FocusElement("Answer4");
    TypeInto(dlg, 4, "station");
    dlg.Html().FocusElement("Answer8");
    TypeInto(dlg, 8, "wory");  // wrong
    // Enter in the last blank checks the test and moves to the check button.
    QTest::keyClick(Keys(dlg), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Eval(dlg.Html(), "document.activeElement.id") == "CheckAnswer"; }));
    EXPECT_EQ(dlg.GetScore().nRight, 3);
    EXPECT_EQ(dlg.GetScore().nWrong, 2);
    EXPECT_EQ(dlg.GetScore().nEmpty, 4);
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('RightCount').innerText"), "3");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('ErrorCount').innerText"), "2");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('NullCount').innerText"), "4");
    // The picture agrees with the score, and a wrong answer shows the right word.
    EXPECT_EQ(Eval(dlg.Html(), "document.querySelector('#Image1 img').getAttribute('src')"), "Right.gif");
    EXPECT_EQ(Eval(dlg.Html(), "document.querySelector('#Image0 img').getAttribute('src')"), "Error.gif");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('RightAnswer0').innerText"), "[Where]");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('RightAnswer8').innerText"), "[worry]");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('Image3').innerHTML"), "");
    SaveScreen(dlg, "dictation.png");

    // Only words typed right become known; a wrong one leaves both lists as they were.
    m_known.AddWord("wory", "", "n. 拼错的词", "");
    dlg.SetPassedWordsKnown();
    EXPECT_TRUE(m_known.IsKnown("station"));
    EXPECT_FALSE(m_newWords.Contains("station"));
    EXPECT_TRUE(m_known.IsKnown("are"));
    EXPECT_FALSE(m_known.IsKnown("where"));
    EXPECT_FALSE(m_known.IsKnown("worry"));
    EXPECT_TRUE(m_newWords.Contains("worry"));
    EXPECT_TRUE(m_known.IsKnown("wory"));

    dlg.ShowRightAnswers();
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('Answer5').value"), "Don");
    dlg.CheckAnswers();
    EXPECT_EQ(dlg.GetScore().nRight, 9);

    // "退出" tells the film page and closes.
    CControlBase* pExit = dlg.FindControl(CSkinDialog::ID_CANCEL);
    ASSERT_TRUE(pExit);
    const QPoint ptExit((pExit->m_rect.left + pExit->m_rect.right) / 2, (pExit->m_rect.top + pExit->m_rect.bottom) / 2);
    QTest::mouseMove(&dlg, ptExit);
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, ptExit);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(m_page.nClosed, 1);
}

TEST_F(DictationDialog, HidingChineseRebuildsTheTestWithEmptyBlanks)
{
    CMediaExamineDlg dlg;
    Open(dlg);
    dlg.Html().SetElementValue("Answer0", "Where");
    Eval(dlg.Html(), "document.getElementById('chk_ShowChinese').click()");
    ASSERT_TRUE(WaitUntil(
        [&] { return GetPrivateProfileString("MediaTest", "ShowChinese", "", GetIniPath()) == "0"; }));
    ASSERT_TRUE(WaitUntil([&] { return Eval(dlg.Html(), "document.getElementById('Chinese1').innerText") == ""; }));
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('Answer0').value"), "");
    EXPECT_EQ(dlg.GetAnswers().size(), 9u);
}

TEST_F(DictationDialog, WithoutKeyLinesOrBookWordsTheNoticeStays)
{
    for (auto& [nStart, line] : m_lines)
        line.nData = 0;
    m_newWords.RemoveWord("station");
    CMediaExamineDlg dlg;
    Open(dlg);
    EXPECT_TRUE(dlg.GetAnswers().empty());
    EXPECT_NE(Eval(dlg.Html(), "document.getElementById('Question').innerText").find("标注重点句"), std::string::npos);
    dlg.CheckAnswers();
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('RightCount').innerText"), "0");
    EXPECT_EQ(Eval(dlg.Html(), "document.getElementById('NullCount').innerText"), "0");
}

}  // namespace
