// Line practice and the page's commands on a playing film: line repeat, key lines,
// jumping to lines, what a stopped film refuses, the context menus, the subtitle
// switches and the folder opener.

#include "filmapptesting.h"

#include "common/system/filehelpers.h"
#include "modules/film/dictation/mediaexaminedlg.h"
#include "modules/film/edit/modifylyricdlg.h"
#include "modules/film/edit/modifylyrictimedlg.h"
#include "modules/film/words/mediawordctrl.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "uikit/controls/entabctrl.h"
#include "uikit/navigation/splitterwndex.h"
#include "uikit/skin/imagebutton.h"

#include <gtest/gtest.h>

using namespace filmapp;

namespace {

using LinePractice = FilmAppTest;
using FilmCommands = FilmAppTest;

double Position(CMediaMainPage& page)
{
    return page.GetPlayer().GetPosition();
}

}  // namespace

TEST_F(LinePractice, StoppedFilmRefusesPractice)
{
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    struct Row {
        int nButton;
        const char* message;
    } const rows[] = {
        {CMediaMainPage::ID_LINE_REPEAT, "影片尚未开始，不能重复播放歌词!"},
        {CMediaMainPage::ID_FOLLOW_READ, "影片尚未开始，不能跟读!"},
        {CMediaMainPage::ID_PREVIOUS_LINE, "影片尚未开始，不能跳转到上一句歌词!"},
        {CMediaMainPage::ID_NEXT_LINE, "影片尚未开始，不能跳转到下一句歌词!"},
        {CMediaMainPage::ID_EXAMINE, "影片尚未开始，不能生成试卷!"},
    };
    int nExamined = 0;
    pPage->m_examine = [&](CMediaMainPage&, const LyricLineMap&) { ++nExamined; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nButton);
        m_boxes.clear();
        pPage->SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(row.nButton), 0);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], row.message);
    }
    EXPECT_EQ(nExamined, 0);
    EXPECT_FALSE(pPage->IsLineRepeat());
    EXPECT_FALSE(pPage->IsFollowReading());
}

TEST_F(LinePractice, RepeatLoopsTheLineAndSkipsJump)
{
    MakeFilm(m_media.Path(), "Film", 5.0, "Film.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Film.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Film.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 2; }, 30000));

    // Line 2 runs from 1.5 s to 2.5 s: playback goes back to its start, again and again.
    ASSERT_TRUE(pPage->ToggleLineRepeat());
    EXPECT_TRUE(pPage->IsLineRepeat());
    int nLoops = 0;
    double dLast = Position(*pPage);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double dPos = Position(*pPage);
            EXPECT_LT(dPos, 2.9);
            if (dPos + 0.5 < dLast)
                ++nLoops;
            dLast = dPos;
            return nLoops >= 2;
        },
        30000));
    // Pausing ends the repeat.
    pPage->TogglePlay();
    EXPECT_FALSE(pPage->IsLineRepeat());
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPaused);

    // A line of the all-subtitles list: a paused film resumes there; an unknown line
    // resumes without moving.
    pPage->SendMessage(WM_SKIP_TO_LINE, 3, 0);
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    EXPECT_GE(Position(*pPage), 2.9);
    pPage->TogglePlay();
    const double dPaused = Position(*pPage);
    pPage->SendMessage(WM_SKIP_TO_LINE, 99, 0);
    EXPECT_EQ(pPage->GetPlayState(), CMediaMainPage::kPlaying);
    EXPECT_NEAR(Position(*pPage), dPaused, 0.3);

    // The line buttons step from the line the pane shows.
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 3; }, 30000));
    pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_PREVIOUS_LINE, 0);
    EXPECT_EQ(pPage->GetLyricPane()->GetCurrentLine().nNumber, 2);
    EXPECT_NEAR(Position(*pPage), 1.5, 0.3);
    pPage->StopPlayback();
}

TEST_F(LinePractice, KeyLineIsHeardAgainThenTheFilmGoesOn)
{
    MakeFilm(m_media.Path(), "Keys", 5.0, "Keys.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    WritePrivateProfileString("KeyPoint", "RepeatTimes", "2", GetIniPath());
    pPage->AddFiles({m_media.Gbk("Keys.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Keys.mp4"));
    // Line 1 (0 - 1 s) becomes a key line; the gap after it is half a second.
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 1; }, 30000));
    pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_KEY_LINE, 0);
    ASSERT_EQ(pPage->GetLyricPane()->GetCurrentLine().nData, 1);

    int nReturns = 0;
    double dLast = Position(*pPage);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double dPos = Position(*pPage);
            if (dPos + 0.4 < dLast)
                ++nReturns;
            dLast = dPos;
            return pPage->GetLyricPane()->GetCurrentLine().nNumber == 3;
        },
        30000));
    // Two plays in all: one return to the line's start, then on to the next lines.
    EXPECT_EQ(nReturns, 1);
    pPage->StopPlayback();
}

TEST_F(LinePractice, AKeyLineWithoutAnEndIsHeardToTheFilmsEnd)
{
    MakeFilm(m_media.Path(), "Open", 5.0);
    // Lyrics give each line the next one's start as its end; the last has none.
    ASSERT_TRUE(WriteFileAtomic(m_media.Gbk("Open.lrc"), "[00:00.20]The first line.\r\n[00:01.50]The last line.\r\n"));
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    WritePrivateProfileString("KeyPoint", "RepeatTimes", "2", GetIniPath());
    pPage->AddFiles({m_media.Gbk("Open.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Open.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber == 2; }, 30000));
    ASSERT_EQ(pPage->GetLyricPane()->GetCurrentLine().nEnd, 0);
    pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_KEY_LINE, 0);
    ASSERT_EQ(pPage->GetLyricPane()->GetCurrentLine().nData, 1);

    // Returns to the line's start, from where they were made, until the film ends
    // (and starts again, as a new page plays one film over and over).
    std::vector<double> returnsFrom;
    bool bFilmEnded = false;
    double dLast = Position(*pPage);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double dPos = Position(*pPage);
            if (dPos + 0.4 < dLast) {
                if (dPos > 1.0)
                    returnsFrom.push_back(dLast);
                else
                    bFilmEnded = true;
            }
            dLast = dPos;
            return bFilmEnded || pPage->GetPlayState() == CMediaMainPage::kStopped;
        },
        30000));
    // Two plays in all, the first one whole: to the film's end, not half a second.
    ASSERT_EQ(returnsFrom.size(), 1u);
    EXPECT_GE(returnsFrom[0], 4.4);
    pPage->StopPlayback();
}

TEST_F(FilmCommands, MenusFollowWhereAndWhat)
{
    MakeFilm(m_media.Path(), "Menu", 4.0, "Menu.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Menu.mp4")});
    CMediaListCtrl& list = *pPage->GetList();
    const auto centre = [](QWidget* pWidget) { return pWidget->mapToGlobal(pWidget->rect().center()); };

    list.setCurrentItem(list.FindItemByPath(CMediaListCtrl::kLocalFiles, "Menu.mp4"));
    EXPECT_EQ(pPage->ContextMenuAt(centre(&list)), CMediaMainPage::kMenuListFile);
    list.setCurrentItem(list.FindItemByPath(CMediaListCtrl::kLocalFiles));
    EXPECT_EQ(pPage->ContextMenuAt(centre(&list)), CMediaMainPage::kMenuListGroup);
    EXPECT_EQ(pPage->ContextMenuAt(centre(pPage->GetLyricPane())), CMediaMainPage::kMenuLyricStopped);

    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Menu.mp4"));
    EXPECT_EQ(pPage->ContextMenuAt(centre(pPage->GetLyricPane())), CMediaMainPage::kMenuLyricPlaying);
    const std::vector<FilmMenuItem> items = pPage->MenuItems(CMediaMainPage::kMenuLyricPlaying);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].strText, "修改字幕(&M)");
    EXPECT_EQ(items[9].nID, static_cast<UINT>(CMediaMainPage::ID_CLEAR_KEY_LINES));
    const std::vector<FilmMenuItem> modes = pPage->MenuItems(CMediaMainPage::kMenuMode);
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_TRUE(modes[1].bChecked);  // repeat one is where a new page starts

    // Editing needs a line to edit: none before the first line has started.
    int nEdits = 0;
    pPage->m_modifyLyric = [&](CMediaMainPage&) { ++nEdits; };
    pPage->StopPlayback();
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_MODIFY_LYRIC, 0);
    EXPECT_EQ(nEdits, 0);
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Menu.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber >= 1; }));
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_MODIFY_LYRIC, 0);
    EXPECT_EQ(nEdits, 1);

    // Over the player in full page mode: the overlay menu; the list is out of sight.
    pPage->ToggleFullPage();
    EXPECT_EQ(pPage->ContextMenuAt(centre(&pPage->GetPlayer())), CMediaMainPage::kMenuPlayer);
    pPage->ToggleFullPage();
    pPage->GetTab()->setCurrentIndex(1);
    EXPECT_EQ(pPage->ContextMenuAt(centre(&list)), 0);
    pPage->StopPlayback();
}

TEST_F(FilmCommands, SubtitleSwitchesAndFolderOpener)
{
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    // Hiding English is remembered and shown in the pane; showing it again too.
    pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_SHOW_ENGLISH, 0);
    EXPECT_FALSE(pPage->GetLyricPane()->IsEnglishShown());
    EXPECT_EQ(GetPrivateProfileInt("Media", "ShowEnglish", 1, GetIniPath()), 0);
    pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_SHOW_ENGLISH, 0);
    EXPECT_TRUE(pPage->GetLyricPane()->IsEnglishShown());
    EXPECT_EQ(GetPrivateProfileInt("Media", "ShowEnglish", 0, GetIniPath()), 1);

    // Only folders reach the desktop's opener; a group whose folder is gone gets it back.
    std::vector<std::string> opened;
    pPage->SetFolderOpener([&](const std::string& strFolder) {
        opened.push_back(strFolder);
        return true;
    });
    CMediaListCtrl& list = *pPage->GetList();
    const std::string strGone = m_media.Gbk("Gone");
    const std::string strFile = m_media.Gbk("file.mp4");
    ASSERT_TRUE(WriteFileAtomic(strFile, "x"));
    list.AddFolder(strGone, "Gone");
    list.AddFolder(strFile, "NotAFolder");
    list.setCurrentItem(list.FindItemByPath("Gone"));
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_OPEN_FOLDER, 0);
    list.setCurrentItem(list.FindItemByPath("NotAFolder"));
    pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_OPEN_FOLDER, 0);
    EXPECT_EQ(opened, std::vector<std::string>{strGone});
    EXPECT_TRUE(FolderExists(strGone));

    // No subtitle to make a lesson of: the learner is told and nothing opens.
    std::vector<std::string> lessons;
    pPage->m_makeWordLesson = [&](const std::string& strSubtitle) { lessons.push_back(strSubtitle); };
    m_boxes.clear();
    EXPECT_EQ(pPage->MakeWordLesson(), -1);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"没有字幕文件，不能创建教材！"});
    EXPECT_TRUE(lessons.empty());
}

TEST_F(FilmCommands, OnlyTheBarsWriteTheirPlaces)
{
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    const auto read = [](const char* pKey) { return GetPrivateProfileInt("Media", pKey, -1, GetIniPath()); };
    // The player's graph events come under the splitters' message number.
    pPage->SendMessage(WM_SPLITTER_MOVED, 0, 0);
    EXPECT_EQ(read("SplitPosV"), -1);
    EXPECT_EQ(read("SplitPosH"), -1);
    pPage->SendMessage(WM_SPLITTER_MOVED, CMediaMainPage::IDC_SPLIT_V, 0);
    pPage->SendMessage(WM_SPLITTER_MOVED, CMediaMainPage::IDC_SPLIT_H, 0);
    // A new page keeps the right column 208 pixels and the subtitle pane 141 from the bottom.
    EXPECT_EQ(read("SplitPosV"), 208);
    EXPECT_EQ(read("SplitPosH"), 141);
    // The line buttons stay beside the subtitle pane.
    const int nTop = pPage->GetLyricPane()->geometry().top();
    ASSERT_NE(pPage->FindButton(CMediaMainPage::ID_LINE_REPEAT), nullptr);
    EXPECT_EQ(pPage->FindButton(CMediaMainPage::ID_LINE_REPEAT)->m_rect.top, nTop);
    EXPECT_EQ(pPage->FindButton(CMediaMainPage::ID_SHOW_CHINESE)->m_rect.top, nTop + 72);
    EXPECT_EQ(pPage->FindButton(CMediaMainPage::ID_SHOW_CHINESE)->m_rect.left, 47);
}

TEST_F(FilmCommands, MainWindowConnectsTheWordPaneAndTheSubtitleDialogs)
{
    MakeFilm(m_media.Path(), "Film", 5.0, "Film.srt");
    CMediaMainPage* pPage = ShowFilmPage();
    ASSERT_NE(pPage, nullptr);
    pPage->AddFiles({m_media.Gbk("Film.mp4")});
    ASSERT_TRUE(PlayFilm(*pPage, CMediaListCtrl::kLocalFiles, "Film.mp4"));
    ASSERT_TRUE(WaitUntil([&] { return pPage->GetLyricPane()->GetCurrentLine().nNumber >= 1; }, 30000));

    // The third tab's word pane takes the playing line at the page's tick.
    pPage->GetTab()->setCurrentIndex(2);
    ASSERT_TRUE(pPage->GetWordPane()->isVisible());
    ASSERT_TRUE(WaitUntil([&] {
        const std::string& strText = pPage->GetWordPane()->GetLastText();
        return !strText.empty() && strText == pPage->GetLyricPane()->GetCurrentLine().strEnglish;
    }, 30000));

    // Each command opens the dialog the main window gives it; closing it leaves the film page usable.
    const auto closes = [](Dialog& dlg) { dlg.EndDialog(IDCANCEL); };
    EXPECT_TRUE(AnswerModal<CModifyLyricDlg>(
        [&] { pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_MODIFY_LYRIC, 0); }, closes));
    EXPECT_TRUE(AnswerModal<CModifyLyricTimeDlg>(
        [&] { pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_MODIFY_LYRIC_TIME, 0); }, closes));
    EXPECT_TRUE(AnswerModal<CMediaExamineDlg>(
        [&] { pPage->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_EXAMINE, 0); }, closes));
    EXPECT_TRUE(m_boxes.empty());
}
