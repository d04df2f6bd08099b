// Both subtitle panes beside a film that plays: the film's position, read as the film
// page reads it, lights the same line in both.

#include "common/system/filehelpers.h"
#include "controls/playback/vidrona.h"
#include "modules/film/panes/filmpanetesting.h"
#include "modules/film/panes/mediaalllyricctrl.h"
#include "modules/film/panes/medialyricctrl.h"
#include "platform/gbk.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/testmedia.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace filmpanes;

TEST(LyricPaneFilm, BothPanesLightTheLineOfAPlayingFilm)
{
    TempFolder app;
    TempFolder media;
    const std::string strOldApp = GetAppFolder();
    // Points the app folder at a temporary one while the test runs. The old folder is restored
    // once the test has finished.
    SetAppFolder(app.Gbk());
    const std::filesystem::path film = testmedia::MakeMp4(media.Path(), "film.mp4", 8.0, 320, 240);
    ASSERT_FALSE(film.empty()) << "ffmpeg could not make the film";
    const std::string strSubtitle = media.Gbk("film.srt");
    ASSERT_TRUE(WriteSrt(strSubtitle, {{0, 1900, "Good morning, everyone.", "大家早上好。"},
                                       {2000, 3900, "Today we are going to watch a short film.", "今天我们来看一部短片。"},
                                       {4000, 5900, "Listen carefully and repeat after me.", "仔细听，跟我读。"},
                                       {6000, 8000, "Don't worry if you miss a word.", "漏听一个词也别担心。"}}));

    FilmPageStandIn page;
    page.resize(980, 420);
    auto* video = new Window(&page);
    video->setGeometry(10, 10, 400, 300);
    auto* lyric = new CMediaLyricCtrl(&page);
    lyric->setGeometry(10, 318, 400, 92);
    auto* all = new CMediaAllLyricCtrl(&page);
    all->setGeometry(420, 10, 550, 400);
    page.show();
    lyric->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
    all->LoadPage(MakeResUrl("MediaAllLyric.html"), "Init");
    ASSERT_TRUE(WaitUntil([&] { return page.Count("Init0") == 1 && page.Count("Init") == 1; }));
    ASSERT_TRUE(lyric->OpenSubtitle(strSubtitle));
    // The all-subtitles pane takes the lines that the single pane parsed, so both panes number
    // them in the same way.
    all->SetLines(lyric->GetLines(), TRUE);

    CVidrona vidrona;
    ASSERT_TRUE(vidrona.CreateGraph());
    ASSERT_TRUE(vidrona.RenderFile(Utf8ToGbk(film.string()))) << vidrona.GetLastError();
    vidrona.SetVideoWindow(video->GetSafeHwnd());
    vidrona.ResizeVideoWindow(0, 0, 400, 300);
    ASSERT_TRUE(vidrona.Play());
    // The film page's tick: the position goes to both panes.
    ASSERT_TRUE(WaitUntil(
        [&] {
            double dSeconds = 0;
            vidrona.GetCurrentPosition(dSeconds);
            // Both panes get the same position on each pass. The wait ends once the single pane's
            // current line is number 2.
            lyric->UpdatePosition(dSeconds);
            all->UpdatePosition(dSeconds);
            return lyric->GetCurrentLine().nNumber == 2;
        },
        30000));
    vidrona.Pause();
    EXPECT_EQ(all->GetCurrentLine().nNumber, 2);
    EXPECT_EQ(Eval(*lyric, "document.getElementById('English').innerText"), "Today we are going to watch a short film.");
    // The current line's table has the class Current, and every other line's table keeps Normal.
    EXPECT_EQ(Eval(*all, "document.querySelector('#SubTitle2 table').className"), "Current");
    EXPECT_EQ(Eval(*all, "document.querySelector('#SubTitle1 table').className"), "Normal");
    SaveScreen(page, "film-panes.png");
    vidrona.Stop();
    SetAppFolder(strOldApp);
}
