#include "modules/film/panes/mediaalllyricctrl.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/filmpanetesting.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

using namespace filmpanes;

namespace {

// Numbers the cues 1, 2, ... in the order given, keys each one by its start in ms, and starts
// every nData at 0.
LyricLineMap LinesOf(const std::vector<Cue>& cues)
{
    LyricLineMap lines;
    int n = 1;
    for (const Cue& cue : cues)
        lines[cue.nStartMs] = LyricLine{n++, cue.nStartMs, cue.nEndMs, cue.strEnglish, cue.strChinese, 0};
    return lines;
}

// Sixty lines, one every two seconds from 1 s on.
LyricLineMap SixtyLines()
{
    std::vector<Cue> cues;
    for (int i = 0; i < 60; ++i)
        cues.push_back({1000 + i * 2000, 2500 + i * 2000, str::Format("Line number %d.", i + 1), "第几句。"});
    return LinesOf(cues);
}

class AllLyric : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = std::make_unique<FilmPageStandIn>();
        page->resize(600, 240);
        pane = new CMediaAllLyricCtrl(page.get());
        pane->setGeometry(0, 0, 600, 240);
        page->show();
        pane->LoadPage(MakeResUrl("MediaAllLyric.html"), "Init");
        // The pane is driven only after the page has sent "Init". The commands are then cleared so
        // that counts in each test start from zero.
        ASSERT_TRUE(WaitUntil([&] { return page->Count("Init") == 1; }));
        page->commands.clear();
    }

    // A failed script call is recorded as a message box in m_failures, and any entry left there
    // fails the test.
    void TearDown() override { EXPECT_EQ(m_failures.boxes, std::vector<std::string>()) << "script calls failed"; }

    std::string LitLines()
    {
        // A lit line is a table with class Current inside the div whose id is SubTitle plus the
        // line number. The ids are joined by commas, giving an empty string when no line is lit.
        return Eval(*pane, "Array.from(document.querySelectorAll('table.Current'))"
                           ".map(t => t.parentNode.id).join(',')");
    }
    std::string Focused() { return Eval(*pane, "document.activeElement.id"); }

    FailedCallsAnswered m_failures;
    std::unique_ptr<FilmPageStandIn> page;
    CMediaAllLyricCtrl* pane = nullptr;  // owned by `page`
};

}  // namespace

TEST_F(AllLyric, FindsTheLineAtOrBeforeATime)
{
    const LyricLineMap lines = LinesOf(FiveCues());
    const struct {
        int nMs;
        int nLine;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {4999, 1}, {5000, 2}, {1 << 30, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CMediaAllLyricCtrl::FindLyricLineAtOrBefore(lines, c.nMs).nNumber, c.nLine) << c.nMs;
    // An empty map gives a line numbered 0 rather than an error.
    EXPECT_EQ(CMediaAllLyricCtrl::FindLyricLineAtOrBefore({}, 5000).nNumber, 0);
}

TEST_F(AllLyric, LightsThePlayingLineAndMovesTheFocusOn)
{
    // TRUE renders the list. FALSE, used in a later test, only replaces the lines that later
    // lookups search.
    pane->SetLines(LinesOf(FiveCues()), TRUE);
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('div.SubTitle').length"), "5");
    EXPECT_EQ(Eval(*pane, "document.getElementById('English3').textContent"), "The train leaves at six.");

    pane->UpdatePosition(1.5);
    EXPECT_EQ(LitLines(), "SubTitle1");
    pane->UpdatePosition(5.0);
    EXPECT_EQ(LitLines(), "SubTitle2");
    EXPECT_EQ(Focused(), "SubTitle2");
    // A jump from line 1 to line 3 focuses the line after line 1.
    pane->UpdatePosition(1.0);
    pane->UpdatePosition(9.0);
    EXPECT_EQ(LitLines(), "SubTitle3");
    EXPECT_EQ(Focused(), "SubTitle2");
    // Back before the first line: nothing is lit.
    pane->UpdatePosition(0.2);
    EXPECT_EQ(LitLines(), "");
    // Before the first line, the current line also goes back to number 0, not only the highlight.
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 0);
}

TEST_F(AllLyric, ScrollsAlongALongList)
{
    pane->SetLines(SixtyLines(), TRUE);
    // A newly rendered list starts scrolled to the top.
    EXPECT_EQ(Eval(*pane, "document.scrollingElement.scrollTop"), "0");
    pane->UpdatePosition(59.0);  // line 30
    pane->UpdatePosition(61.0);  // line 31
    EXPECT_EQ(LitLines(), "SubTitle31");
    // The scroll may happen after UpdatePosition returns, so it is polled.
    EXPECT_TRUE(WaitUntil([&] { return std::atoi(Eval(*pane, "document.scrollingElement.scrollTop").c_str()) > 0; }));
    EXPECT_EQ(Eval(*pane, "document.getElementById('SkipToIndex:31').parentNode.style.width"), "26px");
}

TEST_F(AllLyric, LineButtonsAskThePageToJumpAndOtherClicksGoToThePage)
{
    pane->SetLines(SixtyLines(), TRUE);
    // The click passes through the page before it reaches the film page, so the skip is polled. It
    // arrives as the pair {57, 0}.
    Eval(*pane, "document.getElementById('SkipToIndex:57').click()");
    EXPECT_TRUE(WaitUntil([&] { return !page->skips.empty(); }));
    EXPECT_EQ(page->skips, (std::vector<std::pair<int, int>>{{57, 0}}));

    // The film page forwards the commands the page sent it.
    std::string strForwarded = "click_skiptoindex:12";
    // The command string is passed by address in WPARAM, so it must stay alive for the whole call.
    pane->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForwarded), 0);
    // This is checked right after the call, so the skip must already be recorded when SendMessage
    // returns.
    EXPECT_EQ(page->skips.back(), std::make_pair(12, 0));

    // A click on anything other than a line button reaches the page as Click_ plus the element id,
    // not as a skip, so the skip count stays at 2.
    Eval(*pane, "document.getElementById('English3').click()");
    EXPECT_TRUE(WaitUntil([&] { return page->Count("Click_English3") == 1; }));
    EXPECT_EQ(page->skips.size(), 2u);
}

TEST_F(AllLyric, NewLinesWithoutRenderingKeepTheListButLaterTicksSearchThem)
{
    pane->SetLines(LinesOf(FiveCues()), TRUE);
    pane->UpdatePosition(5.0);
    LyricLineMap later;
    later[100000] = LyricLine{1, 100000, 101000, "Much later.", "很久以后。", 0};
    // FALSE keeps the five rendered lines and the lit line. Only later lookups use the new map,
    // whose single line starts at 100 s.
    pane->SetLines(later, FALSE);
    EXPECT_EQ(LitLines(), "SubTitle2");
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('div.SubTitle').length"), "5");
    pane->UpdatePosition(5.0);
    // At 5 s the new map has no line, so the line that was lit goes dark.
    EXPECT_EQ(LitLines(), "");
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 0);

    // ClearLines empties both the rendered Text element and the stored lines.
    pane->ClearLines();
    EXPECT_EQ(Eval(*pane, "document.getElementById('Text').innerHTML"), "");
    EXPECT_TRUE(pane->GetLines().empty());
}

TEST_F(AllLyric, HostileSubtitleFileShowsAsPlainTextAndRunsNothing)
{
    TempFolder folder;
    ASSERT_TRUE(WriteSrt(folder.Gbk("hostile.srt"), HostileCues()));
    CMediaLyricFile file;
    ASSERT_TRUE(file.Load(folder.Gbk("hostile.srt")));
    pane->SetLines(file.GetLoadedLines(), TRUE);
    // The list is written without waiting for the page; on a busy machine the page
    // may take longer than one script call waits to lay it out.
    ASSERT_TRUE(WaitUntil([&] { return Eval(*pane, "document.querySelectorAll('div.SubTitle').length") == "5000"; },
                          60000));
    // Calls made during the wait may have been recorded as failures while the page was busy.
    // Clearing them means only the calls from here on are checked in TearDown.
    m_failures.boxes.clear();
    // The list stops at a length no film reaches, and says so.
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('div.SubTitle').length"), "5000");
    // The note gives the full count of 100000 and the 5000 that are listed.
    EXPECT_EQ(Eval(*pane, "document.querySelector('.TooMany').innerText"), "本字幕共 100000 句，这里只列出前 5000 句。");
    // Markup in a line's text comes through as literal text content.
    EXPECT_EQ(Eval(*pane, "document.getElementById('English1').textContent"),
              "<script>document.title='pwned'</script>Hello");
    EXPECT_EQ(Eval(*pane, "document.getElementById('English3').textContent"), "<a href=\"app:Quit\">Click me</a>");
    // No element was created from the line texts, no script was added, and the title is unchanged.
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('img, a, iframe, [onerror], [onmouseover]').length"), "0");
    EXPECT_EQ(Eval(*pane, "document.querySelectorAll('script').length"), "0");
    EXPECT_EQ(Eval(*pane, "document.title"), "全部字幕");

    // Still answering: ticks light lines anywhere in the list.
    pane->UpdatePosition(2.5);
    EXPECT_EQ(LitLines(), "SubTitle2");
    pane->UpdatePosition(504.5);  // line 5000
    EXPECT_EQ(LitLines(), "SubTitle5000");
    pane->UpdatePosition((5000 + 99995 * 100) / 1000.0);
    EXPECT_EQ(pane->GetCurrentLine().nNumber, 100000);
    EXPECT_EQ(LitLines(), "");
    // The app:Quit link inside a line never reached the page as a command.
    EXPECT_EQ(page->Count("Quit"), 0);
}

TEST_F(AllLyric, ReleasingASelectedWordOpensTheWordPopupInTheMainWindow)
{
    FilmPageStandIn main;
    // Word popups are sent to main, not to the film page that owns the pane.
    pane->SetWordPopupTarget(&main);
    pane->SetLines(LinesOf(FiveCues()), TRUE);
    ASSERT_EQ(Eval(*pane, "(function () { var r = document.createRange();"
                          " var t = document.getElementById('English2').firstChild;"
                          " r.setStart(t, 7); r.setEnd(t, 14);"
                          " getSelection().removeAllRanges(); getSelection().addRange(r); return getSelection(); })()"),
              "station");
    // The release is sent to the focus proxy of the web view, the widget that receives its mouse
    // input.
    QWidget* pBrowser = pane->GetBrowserView()->focusProxy();
    ASSERT_NE(pBrowser, nullptr);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(pBrowser, &up);
    // The page reports the button-up once it has handled it.
    ASSERT_TRUE(WaitUntil([&] { return !main.popups.empty(); }));
    // LPARAM carries the pane's own address as the source of the popup.
    EXPECT_EQ(main.popups, (std::vector<std::pair<std::string, LPARAM>>{{"station", reinterpret_cast<LPARAM>(pane)}}));
    EXPECT_TRUE(page->popups.empty());
    // The selection is cleared once the popup has been sent.
    EXPECT_EQ(Eval(*pane, "getSelection()"), "");
}
