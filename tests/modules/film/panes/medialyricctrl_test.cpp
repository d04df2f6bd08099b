#include "modules/film/panes/medialyricctrl.h"

#include "common/system/filehelpers.h"
#include "modules/film/edit/lyricedit.h"
#include "modules/film/panes/filmpanehtml.h"
#include "modules/film/panes/filmpanetesting.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace filmpanes;

namespace {

// The pane in a real view under a stand-in of the film page, in an application folder
// of its own, with a film's five lines open.
class LyricPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The app folder is process-wide. It is saved here and restored in TearDown, so key-line
        // files and Font.ini land in the temporary folder.
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        page = std::make_unique<FilmPageStandIn>();
        page->resize(600, 120);
        pane = new CMediaLyricCtrl(page.get());
        pane->setGeometry(0, 0, 600, 120);
        page->show();
        pane->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
        ASSERT_TRUE(WaitUntil([&] { return page->Count("Init0") == 1; }));
        m_strSubtitle = m_films.Gbk("one/Film.srt");
        // The subtitle sits in folder one so that a later test can open a subtitle with the same
        // name in folder two.
        ASSERT_TRUE(CreateFolders(m_films.Gbk("one")));
        ASSERT_TRUE(WriteSrt(m_strSubtitle, FiveCues()));
        ASSERT_TRUE(pane->OpenSubtitle(m_strSubtitle));
        // Commands sent during setup are dropped so that counts in the tests start from zero.
        page->commands.clear();
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        EXPECT_EQ(m_failures.boxes, std::vector<std::string>()) << "script calls failed";
    }

    // Returns an element's innerText, which is empty when its language is hidden or no line is
    // shown.
    std::string Shown(const char* pszId) { return Eval(*pane, std::string("document.getElementById('") + pszId + "').innerText"); }
    std::string Background() { return Eval(*pane, "getComputedStyle(document.body).backgroundColor"); }

    TempFolder m_app;
    TempFolder m_films;
    std::string m_strOldApp;
    std::string m_strSubtitle;
    FailedCallsAnswered m_failures;
    std::unique_ptr<FilmPageStandIn> page;
    CMediaLyricCtrl* pane = nullptr;  // owned by `page`
};

}  // namespace

TEST_F(LyricPane, ShowsTheLineAtThePlayingPositionOnce)
{
    const struct {
        double dSeconds;
        int nLine;  // the current line afterwards
    } steps[] = {{0.5, 0}, {1.0, 1}, {4.999, 1}, {5.0, 2}, {5.0, 2}, {1000.0, 5}, {0.0, 5}};
    for (const auto& step : steps) {
        pane->UpdatePosition(step.dSeconds);
        EXPECT_EQ(pane->GetCurrentLine().nNumber, step.nLine) << step.dSeconds;
    }
    // Each line shown tells the page its key state once: lines 1, 2 and 5.
    EXPECT_EQ(page->Count("IsNotKeyPoint"), 3);
    EXPECT_EQ(Shown("English"), "Let's take a taxi.");
    EXPECT_EQ(Shown("Chinese"), "我们打车吧。");
}

TEST_F(LyricPane, StepsBetweenLinesWithinTheFilm)
{
    pane->UpdatePosition(1.0);
    pane->ShowPreviousLine();
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 1);
    pane->ShowNextLine();
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 2);
    EXPECT_EQ(Shown("English"), "To the station.");
    pane->UpdatePosition(17.5);
    pane->ShowNextLine();
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 5);

    double dStart = -1;
    EXPECT_TRUE(pane->GetLineStart(3, dStart));
    EXPECT_DOUBLE_EQ(dStart, 9.0);
    // For a line that does not exist, the call returns false and sets dStart to 0.
    EXPECT_FALSE(pane->GetLineStart(6, dStart));
    EXPECT_EQ(dStart, 0);
}

TEST_F(LyricPane, LanguagesHideAndShowAgain)
{
    pane->UpdatePosition(5.2);
    pane->ShowEnglish(FALSE);
    pane->ShowChinese(FALSE);
    EXPECT_EQ(Shown("English"), "");
    EXPECT_EQ(Shown("Chinese"), "");
    // Hidden languages stay hidden as the film goes on.
    pane->UpdatePosition(9.0);
    EXPECT_EQ(Shown("English"), "");
    pane->ShowEnglish(TRUE);
    pane->ShowChinese(TRUE);
    EXPECT_EQ(Shown("English"), "The train leaves at six.");
    EXPECT_EQ(Shown("Chinese"), "火车六点开。");
    EXPECT_EQ(Eval(*pane, "document.getElementById('Break').innerHTML"), "<br>");
}

TEST_F(LyricPane, KeyLinesAreMarkedKeptPerSubtitleAndCleared)
{
    pane->UpdatePosition(9.5);
    pane->ToggleKeyLine();
    EXPECT_EQ(page->commands.back(), "IsKeyPoint");
    EXPECT_EQ(Background(), "rgb(255, 255, 192)");
    std::string strMarks;
    ASSERT_TRUE(ReadWholeFile(pane->GetKeyLinePath(), strMarks));
    EXPECT_NE(strMarks.find("<Index3 V=\"1\"/>"), std::string::npos) << strMarks;

    // The film opened again shows line 3 as a key line.
    ASSERT_TRUE(pane->OpenSubtitle(m_strSubtitle));
    EXPECT_EQ(Background(), "rgb(255, 255, 255)");
    pane->UpdatePosition(9.5);
    EXPECT_EQ(pane->GetCurrentLine().nData, 1);
    EXPECT_EQ(page->commands.back(), "IsKeyPoint");

    // Another film whose subtitle has the same name in another folder has marks of its own.
    const std::string strOther = m_films.Gbk("two/Film.srt");
    ASSERT_TRUE(CreateFolders(m_films.Gbk("two")));
    ASSERT_TRUE(WriteSrt(strOther, FiveCues()));
    ASSERT_TRUE(pane->OpenSubtitle(strOther));
    pane->UpdatePosition(9.5);
    EXPECT_EQ(pane->GetCurrentLine().nData, 0);
    EXPECT_EQ(page->commands.back(), "IsNotKeyPoint");

    ASSERT_TRUE(pane->OpenSubtitle(m_strSubtitle));
    pane->UpdatePosition(9.5);
    // Clears every line's nData and writes the file back so that no mark is left at 1.
    pane->ClearKeyLines();
    EXPECT_EQ(pane->GetCurrentLine().nData, 0);
    for (const auto& [nStart, line] : pane->GetLines())
        EXPECT_EQ(line.nData, 0) << line.nNumber;
    ASSERT_TRUE(ReadWholeFile(pane->GetKeyLinePath(), strMarks));
    EXPECT_EQ(strMarks.find("V=\"1\""), std::string::npos) << strMarks;
}

TEST_F(LyricPane, EditedAndShiftedLinesAreSavedBesideTheSubtitleAndShown)
{
    pane->UpdatePosition(5.5);
    LyricLineMap lines = pane->GetLines();
    lines[5000].strEnglish = "To the bus stop.";
    pane->ReplaceLines(lines);
    EXPECT_EQ(Shown("English"), "To the bus stop.");

    // From line 2 on, three seconds earlier, as the time-shift command moves them.
    LyricLineMap shifted;
    ASSERT_EQ(ShiftLyricLines(pane->GetLines(), 2, -3000, shifted), "");
    pane->ReplaceLines(shifted);
    // Writes Film.mls next to Film.srt in folder one and reloads the lines, so the map keys follow
    // the shifted starts.
    ASSERT_TRUE(pane->SaveAndReload());
    EXPECT_TRUE(FileExists(m_films.Gbk("one/Film.mls")));
    std::vector<std::pair<int, std::string>> starts;
    for (const auto& [nStart, line] : pane->GetLines())
        starts.emplace_back(nStart, line.strEnglish);
    EXPECT_EQ(starts, (std::vector<std::pair<int, std::string>>{{1000, "Where are you going?"},
                                                                 {2000, "To the bus stop."},
                                                                 {6000, "The train leaves at six."},
                                                                 {10000, "Then we must hurry."},
                                                                 {14000, "Let's take a taxi."}}));
    // The line's end is shifted along with its start.
    EXPECT_EQ(pane->GetLines().at(2000).nEnd, 4000);
}

TEST_F(LyricPane, ExportWritesEveryLineOrTheKeyLines)
{
    std::string strChosen = m_films.Gbk("export.txt");
    std::string strOffered;
    // Answers the file dialog: it checks that this is a save dialog with the expected title, then
    // returns strChosen.
    ScopedCommonDialogAnswers answers({.file = [&](const FileDialogOptions& options) {
        strOffered = options.strFileName;
        EXPECT_FALSE(options.bOpen);
        EXPECT_EQ(options.strTitle, "导出到文件");
        return std::vector<std::string>{strChosen};
    }});
    // The argument is what the dialog offers as the default file name.
    pane->ExportText("Film.txt");
    EXPECT_EQ(strOffered, "Film.txt");
    std::string strText;
    ASSERT_TRUE(ReadWholeFile(strChosen, strText));
    // Each line is written as [n].English, CRLF, [n].Chinese, CRLF, then a blank line.
    EXPECT_EQ(strText.rfind("[1].Where are you going?\r\n[1].你去哪儿？\r\n\r\n[2].To the station.", 0), 0u);

    pane->UpdatePosition(13.0);
    pane->ToggleKeyLine();
    pane->ExportKeyLines("Film.txt");
    ASSERT_TRUE(ReadWholeFile(strChosen, strText));
    EXPECT_EQ(strText, "[4].Then we must hurry.\r\n[4].那我们得快点。\r\n\r\n");
}

TEST_F(LyricPane, FontRecordsStyleTheLines)
{
    LogFont font;
    font.lfFaceName = "Arial";
    font.lfHeight = -24;
    font.lfWeight = 700;
    pane->UpdatePosition(1.0);
    // The record is stored in Font.ini under EnglishLyric with the height as a positive number, so
    // -24 becomes 24. The English span is styled at 24px, blue, weight 700.
    pane->WriteEnglishFont(font, RGB(0, 0, 255));
    EXPECT_EQ(GetPrivateProfileInt("EnglishLyric", "Height", 0, GetAppFolder() + "Font.ini"), 24);
    const std::string strSpan = "document.querySelector('#English span')";
    EXPECT_EQ(Eval(*pane, "getComputedStyle(" + strSpan + ").fontSize"), "24px");
    EXPECT_EQ(Eval(*pane, "getComputedStyle(" + strSpan + ").color"), "rgb(0, 0, 255)");
    EXPECT_EQ(Eval(*pane, "getComputedStyle(" + strSpan + ").fontWeight"), "700");
    LogFont chinese;
    // The color starts at 1, so a read result of 0 shows that ReadChineseFont really wrote it.
    COLORREF color = 1;
    // With no ChineseLyric record stored, the read gives 宋体, a height of magnitude 15, and color
    // 0.
    pane->ReadChineseFont(chinese, color);
    EXPECT_EQ(chinese.lfFaceName, "宋体");
    EXPECT_EQ(std::abs(chinese.lfHeight), 15);
    EXPECT_EQ(color, 0u);

    // The learner picks the Chinese font in the font dialog: it is kept and shown.
    ScopedCommonDialogAnswers answers({.fontColor = [](const FontChoice& offered) {
        EXPECT_EQ(offered.font.lfFaceName, "宋体");
        FontChoice choice = offered;
        choice.font.lfFaceName = "黑体";
        choice.font.lfHeight = -20;
        choice.color = RGB(0, 128, 0);
        return std::optional<FontChoice>(choice);
    }});
    // The dialog is offered the current record. The choice is then stored and applied: a height of
    // -20 is shown as 20px.
    pane->ChooseChineseFont();
    EXPECT_EQ(GetPrivateProfileString("ChineseLyric", "FaceName", "", 100, GetAppFolder() + "Font.ini"), "黑体");
    const std::string strChinese = "document.querySelector('#Chinese span')";
    EXPECT_EQ(Eval(*pane, "getComputedStyle(" + strChinese + ").fontSize"), "20px");
    EXPECT_EQ(Eval(*pane, "getComputedStyle(" + strChinese + ").color"), "rgb(0, 128, 0)");
}

TEST_F(LyricPane, UnreadableSubtitleLeavesThePaneEmpty)
{
    pane->UpdatePosition(1.0);
    // A failed open empties the lines, the current line, and the shown English, even though a line
    // was showing before.
    EXPECT_FALSE(pane->OpenSubtitle(m_films.Gbk("missing.srt")));
    EXPECT_TRUE(pane->GetLines().empty());
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 0);
    EXPECT_EQ(Shown("English"), "");
}

TEST_F(LyricPane, HostileSubtitleFileShowsAsPlainTextAndRunsNothing)
{
    const std::string strHostile = m_films.Gbk("hostile.srt");
    ASSERT_TRUE(WriteSrt(strHostile, HostileCues()));
    ASSERT_TRUE(pane->OpenSubtitle(strHostile));
    // The markup-bearing file has 100000 lines, and all of them are loaded.
    EXPECT_EQ(pane->GetLines().size(), 100000u);
    const struct {
        double dSeconds;
        const char* pszEnglish;
    } steps[] = {{1.0, "<script>document.title='pwned'</script>Hello"},
                 {2.0, "<img src=x onerror=\"document.title='pwned'\">Look"},
                 {3.0, "<a href=\"app:Quit\">Click me</a>"}};
    for (const auto& step : steps) {
        pane->UpdatePosition(step.dSeconds);
        EXPECT_EQ(Shown("English"), step.pszEnglish);
    }
    pane->UpdatePosition(4.0);
    // A longer English text is cut to kLongestShownText characters, and "……" is appended.
    EXPECT_EQ(Shown("English"), std::string(kLongestShownText, 'W') + "……");
    // The last of the 100 000 lines, found at once.
    pane->UpdatePosition((5000 + 99995 * 100) / 1000.0 + 0.05);
    EXPECT_EQ(Shown("English"), "Line 99995 in");
    // The title is unchanged, no element was created from the texts, and no Quit command was sent.
    EXPECT_EQ(Eval(*pane, "document.title"), "字幕");
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('img, a, iframe, [onerror], [onmouseover]').length"), "0");
    EXPECT_EQ(page->Count("Quit"), 0);
}

TEST_F(LyricPane, NewWordLinksOpenThePopupAndTheLineIsWrittenAgain)
{
    FilmPageStandIn main;
    pane->SetWordPopupTarget(&main);
    pane->UpdatePosition(1.0);
    // The "+" in the word becomes a space. The phrase goes to the popup target, with the pane's
    // address as LPARAM.
    pane->OnAppCmd("newword:good+morning");
    EXPECT_EQ(main.popups, (std::vector<std::pair<std::string, LPARAM>>{{"good morning", reinterpret_cast<LPARAM>(pane)}}));

    // The new-word book changed: the English is written again, and nothing goes to the page.
    Eval(*pane, "document.getElementById('English').innerHTML = ''");
    std::string strWord = "going";
    page->commands.clear();
    // The word is passed by address in WPARAM. The pane writes the current line's English again
    // without sending the page any command.
    pane->SendMessage(WM_REFRESH_NEW_WORD, reinterpret_cast<WPARAM>(&strWord), 0);
    EXPECT_EQ(Shown("English"), "Where are you going?");
    EXPECT_TRUE(page->commands.empty());
}
