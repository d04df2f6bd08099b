/*
 * Drives the lesson panel inside a PanelOwner window, which records the WM_HTML_COMMAND strings
 * and the WM_SKIP_TO_LINE start and end pairs the panel sends to its parent. SetUp points the app
 * folder at the bundled program, loads Audio.html with "Init" and waits for the page's first
 * command. It then switches to language mode 1 and loads the first bundled lesson. Tests check
 * lines, highlighting and link handling through the rendered body HTML, and LitLineInPage finds
 * the lit line from the highlight colour.
 */
#include "modules/audio/panel/audiopanelctrl.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "support/screenshot.h"
#include "uikit/pages/pagemessages.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PanelOwner : public Window {
public:
    PanelOwner()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            // WPARAM carries a pointer to the sender's string, which is copied here so it can be
            // checked after the call returns.
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        OnMessage(WM_SKIP_TO_LINE, [this](WPARAM w, LPARAM l) -> LRESULT {
            // WPARAM is the start in milliseconds and LPARAM is the end. The tests expect 0 for
            // playing on and -1 for running to the end of the audio.
            skips.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return 0;
        });
    }
    std::vector<std::string> commands;
    std::vector<std::pair<int, int>> skips;
};

// The panel over the first bundled lesson, in English-Chinese mode.
class AudioPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(FromDiskPath(KORV_APP_DIR) + "/");
        owner = std::make_unique<PanelOwner>();
        // Kept as a raw pointer because the owner window holds the panel, and destroying the owner
        // destroys it.
        panel = new CAudioPanelCtrl(owner.get());
        panel->setGeometry(0, 0, 640, 480);
        owner->resize(640, 480);
        owner->show();
        panel->LoadPage(MakeResUrl("Audio.html"), "Init");
        // The page's first command shows that the page has loaded, so the language mode and the
        // lesson are only applied after that.
        ASSERT_TRUE(WaitUntil([&] { return !owner->commands.empty(); }));
        panel->SetLanguageMode(1);
        ASSERT_TRUE(panel->LoadLesson(GetAppFolder() + "Audio/慢速英语/赴美留学的中国学生人数剧增.mls"));
    }
    void TearDown() override { SetAppFolder(m_strOldAppFolder); }

    // The number of the line whose English span is lit in the page, 0 for none.
    int LitLineInPage()
    {
        const std::string strBody = panel->GetBodyHtml();
        const std::size_t nLit = strBody.find("#FFFF00");
        if (nLit == std::string::npos)
            return 0;
        // Searches back from the colour for the nearest English id. The offset 11 skips the
        // characters of id="English, so id="English3" reads as 3, and -1 means a highlight with no
        // English span before it.
        const std::size_t nId = strBody.rfind("id=\"English", nLit);
        return nId == std::string::npos ? -1 : std::atoi(strBody.c_str() + nId + 11);
    }

    std::string m_strOldAppFolder;
    std::unique_ptr<PanelOwner> owner;
    CAudioPanelCtrl* panel = nullptr;  // owned by `owner`
};

}  // namespace

TEST_F(AudioPanelTest, ShowsEveryLineWithItsChineseAndTheLessonTitle)
{
    ASSERT_GE(panel->GetLines().size(), 15u);
    std::string strTitle;
    // The title element is filled in asynchronously, so the test polls for it.
    ASSERT_TRUE(WaitUntil([&] {
        panel->GetElementText("Title", strTitle);
        return strTitle == "赴美留学的中国学生人数剧增";
    }));
    const std::string strBody = panel->GetBodyHtml();
    for (const auto& [nStart, line] : panel->GetLines()) {
        EXPECT_NE(strBody.find(str::Format("id=\"SubTitle%d\"", line.nNumber)), std::string::npos) << line.nNumber;
        EXPECT_NE(strBody.find(line.strChinese), std::string::npos) << line.nNumber;
    }
}

TEST_F(AudioPanelTest, TheLitLineFollowsThePlayingPosition)
{
    const LyricLine first = panel->GetLineRecord(1);
    const LyricLine third = panel->GetLineRecord(3);
    ASSERT_GT(first.nStart, 0);

    panel->HighlightAt((first.nStart - 100) / 1000.0);
    EXPECT_EQ(panel->GetCurrentLine().nNumber, 0);
    EXPECT_EQ(LitLineInPage(), 0);

    panel->HighlightAt((first.nStart + 50) / 1000.0);
    EXPECT_EQ(panel->GetCurrentLine().nNumber, 1);
    EXPECT_TRUE(WaitUntil([&] { return LitLineInPage() == 1; }));

    // Between the end of line 3 and the start of line 4 line 3 stays lit, and only it.
    panel->HighlightAt((third.nEnd + 100) / 1000.0);
    EXPECT_EQ(panel->GetCurrentLine().nNumber, 3);
    EXPECT_TRUE(WaitUntil([&] { return LitLineInPage() == 3; }));
    const std::string strBody = panel->GetBodyHtml();
    // Equal first and last positions mean the highlight colour appears exactly once.
    EXPECT_EQ(strBody.find("#FFFF00"), strBody.rfind("#FFFF00"));
    SaveScreen(*owner, "audio-panel.png");
}

// The lesson shown again in the other language (or in a new font) keeps the line being
// spoken lit: the position ticks light a line only when another one starts.
TEST_F(AudioPanelTest, ShowingTheLessonAgainKeepsTheSpokenLineLit)
{
    const LyricLine third = panel->GetLineRecord(3);
    panel->HighlightAt((third.nStart + 50) / 1000.0);
    ASSERT_TRUE(WaitUntil([&] { return LitLineInPage() == 3; }));
    const struct {
        int nMode;
        const char* pszLink;
    } modes[] = {{0, "app:ShowChinese3"}, {1, "app:HideChinese3"}};
    for (const auto& mode : modes) {
        panel->SetLanguageMode(mode.nMode);
        panel->RenderLesson();
        ASSERT_TRUE(WaitUntil([&] { return panel->GetBodyHtml().find(mode.pszLink) != std::string::npos; }));
        EXPECT_EQ(LitLineInPage(), 3) << mode.nMode;
        // The next tick, still in that line, changes nothing.
        panel->HighlightAt((third.nStart + 550) / 1000.0);
        EXPECT_EQ(LitLineInPage(), 3) << mode.nMode;
    }
    // A lesson loaded anew starts with nothing lit.
    ASSERT_TRUE(panel->LoadLesson(panel->GetLessonPath()));
    EXPECT_EQ(panel->GetCurrentLine().nNumber, 0);
    EXPECT_EQ(LitLineInPage(), 0);
}

TEST_F(AudioPanelTest, AnUnreadableLessonEmptiesThePanelAndKeepsTheTitle)
{
    // A failed load clears the lines and the current line but leaves the title of the previous
    // lesson.
    EXPECT_FALSE(panel->LoadLesson(GetAppFolder() + "Audio/慢速英语/missing.mls"));
    EXPECT_TRUE(panel->GetLines().empty());
    EXPECT_EQ(panel->GetCurrentLine().nNumber, 0);
    std::string strTitle;
    panel->GetElementText("Title", strTitle);
    EXPECT_EQ(strTitle, "赴美留学的中国学生人数剧增");
}

TEST_F(AudioPanelTest, LineLinksAskThePageToPlayOrRepeatAndToggleTheChinese)
{
    const LyricLine second = panel->GetLineRecord(2);
    owner->commands.clear();
    panel->OnAppCmd("SkipToIndex2");
    panel->OnAppCmd("repeat2");
    panel->OnAppCmd("Repeat999");  // no such line: from the start to the end of the audio
    panel->OnAppCmd("StopRepeat2");
    panel->OnAppCmd("ListenRead2");
    EXPECT_EQ(owner->skips, (std::vector<std::pair<int, int>>{
                                {second.nStart, 0}, {second.nStart, second.nEnd}, {0, -1}, {0, 0}}));
    EXPECT_EQ(owner->commands, (std::vector<std::string>{"StopRepeat2", "ListenRead2"}));
    // An unknown number gives a record with number 0. GetLines is keyed by start time, and the
    // lookup must add no entry at 0.
    EXPECT_EQ(panel->GetLineRecord(999).nNumber, 0);
    EXPECT_EQ(panel->GetLines().count(0), 0u);

    std::string strChinese;
    panel->OnAppCmd("HideChinese2");
    EXPECT_TRUE(WaitUntil([&] {
        panel->GetElementText("Chinese2", strChinese);
        return strChinese.empty() && panel->GetBodyHtml().find("app:ShowChinese2") != std::string::npos;
    }));
    panel->OnAppCmd("ShowChinese2");
    EXPECT_TRUE(WaitUntil([&] {
        panel->GetElementText("Chinese2", strChinese);
        return strChinese == second.strChinese;
    }));
}
