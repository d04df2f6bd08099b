// The film page in Korvane: a folder added through its dialog, a film started by a
// double click in the list with the subtitle found beside it, the time label and the
// slider moving with the film, and what stopping, the play modes, ranges and broken
// films do.

#include "filmapptesting.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/mediaalllyricctrl.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "shell/korvaneapp.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/controls/entabctrl.h"
#include "uikit/controls/imageslider.h"

#include <QTabBar>
#include <QTest>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

using namespace filmapp;

namespace {

using FilmPage = FilmAppTest;
using FilmPlayback = FilmAppTest;

double Position(CMediaMainPage& page)
{
    return page.GetPlayer().GetPosition();
}

}  // namespace

TEST_F(FilmPage, FolderFilmPlaysByDoubleClickWithItsSubtitle)
{
    const std::filesystem::path folder = m_media.Path() / "Films";
    // Subtitles made on Windows often carry the extension in capitals.
    MakeFilm(folder, "Lesson", 8.0, "Lesson.SRT");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetPlayer().GetControlDispatch(), nullptr) << "the media player control is not registered";
    ASSERT_TRUE(AddFolderByDialog(*pPage, FromDiskPath(folder), "我的电影"));
    QTreeWidgetItem* pItem = pPage->GetList()->FindItemByPath("我的电影", "Lesson.mp4");
    ASSERT_NE(pItem, nullptr);

    CMediaListCtrl& list = *pPage->GetList();
    list.scrollToItem(pItem);
    const QPoint pt = list.visualItemRect(pItem).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pt);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pt);
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetPlayState() == CMediaMainPage::kPlaying; }));
    EXPECT_EQ(pPage->GetLyricPane()->GetSubtitlePath(), FromDiskPath(folder / "Lesson.SRT"));
    EXPECT_TRUE(pPage->IsTimeShown());

    // The tick moves the label and the slider and lights the line being played.
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetTimeText() == "00:02/00:08"; }, 30000)) << pPage->GetTimeText();
    EXPECT_GE(pPage->GetProgress()->GetPos(), 1);
    EXPECT_EQ(pPage->GetLyricPane()->GetCurrentLine().nNumber, 2);
    EXPECT_EQ(pPage->GetAllLyricPane()->GetCurrentLine().nNumber, 2);
    SaveScreen("film.png");

    // The all-subtitles tab lists every line with the playing one lit.
    pPage->GetTab()->setCurrentIndex(1);
    ASSERT_TRUE(WaitUntil([&] { return filmpanes::Eval(*pPage->GetAllLyricPane(), "document.querySelectorAll('.Current').length") == "1"; }, 30000));
    SaveScreen("film-alllines.png");
    pPage->GetTab()->setCurrentIndex(0);

    // In full page mode the player fills the page and shows both lines over the film.
    pPage->ToggleFullPage();
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 3; }, 30000));
    // One more tick hands the line to the overlay.
    const std::string strTime = pPage->GetTimeText();
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetTimeText() != strTime; }, 30000));
    SaveScreen("film-fullpage.png");
    pPage->ToggleFullPage();

    // The selection is kept for the next start.
    std::string strList;
    ASSERT_TRUE(ReadWholeFile(GetAppFolder() + "Media/PlayList/film.lst", strList));
    EXPECT_NE(strList.find("Item=\"Lesson.mp4\""), std::string::npos);
    pPage->StopPlayback();
}

TEST_F(FilmPlayback, StopEmptiesThePanesAndHidesTheTime)
{
    MakeFilm(m_media.Path(), "Short", 4.0, "Short.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Short.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Short.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 2; }, 30000));

    // Pausing and resuming keeps the film and its length.
    const double dDuration = pPage->GetDuration();
    EXPECT_NEAR(dDuration, 4.0, 0.2);
    ASSERT_TRUE(pPage->TogglePlay());
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPaused);
    ASSERT_TRUE(pPage->TogglePlay());
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    EXPECT_EQ(pPage->GetDuration(), dDuration);
    EXPECT_EQ(pPage->GetCurrentFilm(), m_media.Gbk("Short.mp4"));

    pPage->StopPlayback();
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kStopped);
    EXPECT_TRUE(pPage->GetLyricPane()->GetLines().empty());
    EXPECT_TRUE(pPage->GetAllLyricPane()->GetLines().empty());
    EXPECT_FALSE(pPage->IsTimeShown());
    EXPECT_EQ(pPage->GetTimeText(), "00:00/00:00");
    EXPECT_EQ(pPage->GetProgress()->GetPos(), 0);
    EXPECT_TRUE(pPage->GetCurrentFilm().empty());
}

TEST_F(FilmPlayback, PlayModesDecideWhatFollowsTheEnd)
{
    const std::filesystem::path folder = m_media.Path() / "Two";
    MakeFilm(folder, "a", 2.0);
    MakeFilm(folder, "b", 2.0);
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->GetList()->AddFolder(FromDiskPath(folder), "Two");

    struct Row {
        const char* name;
        UINT nCommand;
        const char* start;
        int nState;         // after the end of the film
        const char* after;  // the selected film then
    } const rows[] = {
        {"in sequence, last film stops", CMediaMainPage::ID_MODE_SEQUENCE, "b.mp4", CMediaMainPage::kStopped, "b.mp4"},
        {"in sequence, next film starts", CMediaMainPage::ID_MODE_SEQUENCE, "a.mp4", CMediaMainPage::kPlaying, "b.mp4"},
        {"repeat all, group starts over", CMediaMainPage::ID_MODE_REPEAT_ALL, "b.mp4", CMediaMainPage::kPlaying, "a.mp4"},
        {"repeat one, same film again", CMediaMainPage::ID_MODE_REPEAT_ONE, "a.mp4", CMediaMainPage::kPlaying, "a.mp4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pPage->SendMessage(WM_COMMAND, row.nCommand, 0);
        ASSERT_TRUE(PlayFilm(*pPage, "Two", row.start));
        // The film's end, as a click on line 0 of the all-subtitles list asks for it.
        pPage->SendMessage(WM_SKIP_TO_LINE, 0, 0);
        EXPECT_EQ(pPage->GetPlayState(), row.nState);
        EXPECT_EQ(pPage->GetList()->GetItemText(pPage->GetList()->currentItem()), row.after);
        if (row.nCommand == CMediaMainPage::ID_MODE_REPEAT_ONE) {
            EXPECT_LT(Position(*pPage), 1.0);
        }
        pPage->StopPlayback();
    }
    // Reached by playing: in repeat-one mode the film starts over by itself.
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_MODE_REPEAT_ONE, 0);
    ASSERT_TRUE(PlayFilm(*pPage, "Two", "a.mp4"));
    double dLast = 0;
    bool bWrapped = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double dPos = Position(*pPage);
            bWrapped = bWrapped || (dLast > 1.5 && dPos < 1.0);
            dLast = dPos;
            return bWrapped;
        },
        30000));
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    pPage->StopPlayback();
}

TEST_F(FilmPlayback, RangesSpeedAndBrokenFilms)
{
    MakeFilm(m_media.Path(), "Good", 3.0);
    ASSERT_FALSE(testmedia::MakeText(m_media.Path(), "Broken.mp4").empty());
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Broken.mp4"), m_media.Gbk("Good.mp4"), m_media.Gbk("Gone.mp4")});

    // A film that does not open: the learner is told, and the page plays the next one.
    ASSERT_FALSE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Broken.mp4"));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("Broken.mp4"), std::string::npos);
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kStopped);
    // A film that is gone: the learner may take it off the list.
    m_boxes.clear();
    ASSERT_FALSE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Gone.mp4"));
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes[0], "多媒体文件【" + m_media.Gbk("Gone.mp4") + "】不存在，是否移出这个文件？");
    EXPECT_NE(pPage->GetList()->FindItemByPath(CMediaListCtrl::kLocalFiles, "Gone.mp4"), nullptr);

    // The speed chosen stays for the next film.
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_RATE_FIRST + 5, 0);
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Good.mp4"));
    EXPECT_EQ(pPage->GetSpeedIndex(), 5);
    EXPECT_DOUBLE_EQ(pPage->GetRate(), 1.2);

    struct Row {
        const char* name;
        WPARAM nStartMs;
        LPARAM nEndMs;
        LRESULT result;
    } const rows[] = {
        {"equal ends", 1000, 1000, -1},
        {"one millisecond", 1000, 1001, -1},
        {"a second", 500, 1500, 0},
        {"to the end", 2000, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pPage->SendMessage(WM_PLAY_RANGE, row.nStartMs, row.nEndMs), row.result);
        if (row.result == 0) {
            EXPECT_TRUE(pPage->IsRangePlaying());
            ASSERT_TRUE(WaitUntil([&] { return !pPage->IsRangePlaying(); }, 30000));
            EXPECT_TRUE(pPage->GetPlayer().IsPaused());
        }
    }
    // Ranges leave the play state alone.
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    pPage->StopPlayback();
}

namespace {

// The system volume with no sound card: two channels kept in memory, changes told to
// the page as the mixer tells them.
class MemoryVolume : public IFilmVolume {
public:
    bool Open(Window* pOwner) override
    {
        m_pOwner = pOwner;
        return true;
    }
    bool GetVolume(int& nLeft, int& nRight) override
    {
        nLeft = m_nLeft;
        nRight = m_nRight;
        return true;
    }
    void SetVolume(int nLeft, int nRight) override
    {
        m_nLeft = nLeft;
        m_nRight = nRight;
    }
    int GetMin() const override { return 0; }
    int GetMax() const override { return 65535; }
    DWORD GetControlID() const override { return 7; }

    Window* m_pOwner = nullptr;
    int m_nLeft = 30000;
    int m_nRight = 20000;
};

}  // namespace

TEST_F(FilmPage, KeysAndMuteFollowThePage)
{
    MakeFilm(m_media.Path(), "Keys", 6.0, "Keys.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Keys.mp4")});
    const auto key = [&](UINT nKey) {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        const BOOL bSwallowed = pPage->PreTranslateMessage(&msg);
        QCoreApplication::processEvents();
        return bSwallowed;
    };
    ASSERT_TRUE(key(VK_SPACE));
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);

    // In full page mode K, G and L do nothing; Escape leaves full page mode.
    int nExamined = 0;
    pPage->m_examine = [&](CMediaMainPage&, const LyricLineMap&) { ++nExamined; };
    ASSERT_TRUE(key('F'));
    ASSERT_TRUE(pPage->IsFullPage());
    for (UINT nKey : {UINT('K'), UINT('G'), UINT('L')})
        EXPECT_TRUE(key(nKey)) << nKey;
    EXPECT_EQ(nExamined, 0);
    EXPECT_FALSE(pPage->IsFollowReading());
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_FALSE(pPage->IsFullPage());
    ASSERT_TRUE(key('L'));
    EXPECT_EQ(nExamined, 1);
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPaused);

    // Space belongs to the page the learner sees.
    m_pWnd->SwitchPage(0);
    key(VK_SPACE);
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPaused);
    m_pWnd->SwitchPage(5);
    pPage->StopPlayback();

    // Mute and back: the very volumes of before.
    auto pVolume = std::make_unique<MemoryVolume>();
    MemoryVolume& volume = *pVolume;
    CMediaMainPage standalone;
    standalone.SetVolume(std::move(pVolume));
    standalone.Create();
    standalone.resize(900, 600);
    EXPECT_EQ(standalone.GetVolumeSlider()->GetPos(), 25000);
    standalone.SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_MUTE, 0);
    EXPECT_TRUE(standalone.IsMuted());
    EXPECT_EQ(volume.m_nLeft + volume.m_nRight, 0);
    EXPECT_EQ(standalone.GetVolumeSlider()->GetPos(), 0);
    standalone.SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_MUTE, 0);
    EXPECT_FALSE(standalone.IsMuted());
    EXPECT_EQ(volume.m_nLeft, 30000);
    EXPECT_EQ(volume.m_nRight, 20000);
    EXPECT_EQ(standalone.GetVolumeSlider()->GetPos(), 25000);
    // Someone else turns the sound down to nothing: the button shows it.
    volume.SetVolume(0, 1);
    standalone.SendMessage(IFilmVolume::kControlChange, 0, 7);
    EXPECT_TRUE(standalone.IsMuted());
}

// The narrowest right column (the splitter keeps 208 pixels) holds the three tabs, each
// with its text clear of its borders and as tall as the font wants.
TEST_F(FilmPage, TabTextsHaveRoomInTheNarrowestColumn)
{
    CMediaMainPage page;
    page.Create();
    page.resize(955, 600);
    page.show();
    QCoreApplication::processEvents();
    const CEnTabCtrl& tabs = *page.GetTab();
    const QTabBar& bar = *tabs.tabBar();
    const QFontMetrics fm(tabs.font());
    constexpr int kRoomEachSide = 6;
    ASSERT_EQ(bar.count(), 3);
    for (int i = 0; i < bar.count(); ++i) {
        const QRect rc = bar.tabRect(i);
        EXPECT_LE(rc.right(), tabs.width() - 1) << i;
        EXPECT_GE(rc.width() - fm.horizontalAdvance(bar.tabText(i)), 2 * kRoomEachSide)
            << i << ": " << bar.tabText(i).toStdString();
        EXPECT_GE(std::min(rc.bottom(), tabs.height() - 1) - rc.top() + 1, fm.height()) << i;
    }
}

// The play list's buttons are pictures with their caption drawn in: a four-character
// caption keeps clear of the button's rounded border in both frames.
TEST(FilmListButtons, CaptionsKeepClearOfTheBorder)
{
    for (const char* pName : {"ListAdd.png", "ListDelete.png", "ListRefresh.png", "ListMode_Sequence.png",
                              "ListMode_RepeatSingle.png", "ListMode_RepeatAll.png"}) {
        const QImage image(QStringLiteral(KORV_APP_DIR "/Skin/Common/") + pName);
        ASSERT_EQ(image.size(), QSize(96, 16)) << pName;
        for (int nFrame = 0; nFrame < 2; ++nFrame) {
            int nLeft = 48, nRight = -1;
            for (int y = 2; y < 14; ++y)
                for (int x = 0; x < 48; ++x)
                    if (qGray(image.pixel(nFrame * 48 + x, y)) < 110 && qAlpha(image.pixel(nFrame * 48 + x, y)) > 128) {
                        nLeft = std::min(nLeft, x);
                        nRight = std::max(nRight, x);
                    }
            ASSERT_GE(nRight, 0) << pName << " has no caption";
            EXPECT_GE(nLeft, 4) << pName << " frame " << nFrame;
            EXPECT_LE(nRight, 43) << pName << " frame " << nFrame;
        }
    }
}

// A skin change while a film is paused on a line: the all-subtitles list lights that
// line in the new skin's colour, and the subtitle pane shows it in the fonts read anew.
TEST_F(FilmPage, ASkinChangeRecoloursBothSubtitlePanes)
{
    MakeFilm(m_media.Path(), "Skin", 8.0, "Skin.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Skin.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Skin.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 2; }, 30000));
    pPage->TogglePlay();
    pPage->GetTab()->setCurrentIndex(1);
    CMediaAllLyricCtrl& all = *pPage->GetAllLyricPane();
    CMediaLyricCtrl& lyric = *pPage->GetLyricPane();
    const std::string strLitBackground =
        "getComputedStyle(document.querySelector('.Current .td_English')).backgroundColor";
    const std::string strEnglishColour = "getComputedStyle(document.querySelector('#English span')).color";
    ASSERT_TRUE(WaitUntil([&] { return filmpanes::Eval(all, "document.querySelectorAll('.Current').length") == "1"; },
                          30000));
    ASSERT_TRUE(WaitUntil([&] { return filmpanes::Eval(lyric, strEnglishColour) == "rgb(0, 0, 0)"; }))
        << filmpanes::Eval(lyric, strEnglishColour);

    // The grey skin, and a dark red English subtitle font written meanwhile.
    WritePrivateProfileString("EnglishLyric", "Color", std::to_string(RGB(160, 0, 0)), GetAppFolder() + "Font.ini");
    std::ofstream(m_folder.Path() / "Skin.ini", std::ios::binary)
        << "[" << GetExeTitle() << "]\r\nSkinPath=Graphite\r\nTitleBK=" << RGB(0x47, 0x52, 0x62)
        << "\r\nButtonBK=" << RGB(0x6A, 0x7A, 0x90) << "\r\nPageBK=" << RGB(0xEB, 0xEE, 0xF2) << "\r\n";
    // What the main window does on a skin change, short of asking for the next skin.
    theApp().LoadSkinSettings();
    CHtmlCtrl::ApplySkinColorsToAll();
    pPage->SendMessage(WM_SKIN_CHANGED, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return filmpanes::Eval(all, strLitBackground) == "rgb(235, 238, 242)"; }))
        << filmpanes::Eval(all, strLitBackground);
    EXPECT_TRUE(WaitUntil([&] { return filmpanes::Eval(lyric, strEnglishColour) == "rgb(160, 0, 0)"; }))
        << filmpanes::Eval(lyric, strEnglishColour);
    SaveScreen("film-skin-change.png");
    pPage->StopPlayback();
}
