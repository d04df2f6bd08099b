// The subtitle edit and time-shift dialogs on subtitles written at test time; the
// shifted lines are saved in the program's own format and read back.

#include "modules/film/edit/filmlyricedit.h"
#include "modules/film/edit/modifylyricdlg.h"
#include "modules/film/edit/modifylyrictimedlg.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/medialyricctrl.h"

#include "modules/film/panes/filmpanetesting.h"
#include "resources/film/filmtooldialogs.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

class LyricEditDialogs : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        m_strSrt = m_app.Gbk("out/film.srt");
        ASSERT_TRUE(filmpanes::WriteSrt(m_strSrt, filmpanes::FiveCues()));
        CMediaLyricFile file;
        ASSERT_EQ(file.Load(m_strSrt), 1);
        m_lines = file.GetLoadedLines();
        ASSERT_EQ(m_lines.size(), 5u);
    }

    // Scans for the line by number. An unknown number returns a static default line, so the
    // reference stays valid.
    const LyricLine& Line(int nNumber) const
    {
        for (const auto& [nStart, line] : m_lines)
            if (line.nNumber == nNumber)
                return line;
        static const LyricLine none;
        return none;
    }

    // Sets the control's text directly instead of sending key presses.
    static void Type(Dialog& dlg, int nID, const std::string& strText) { dlg.SetDlgItemText(nID, strText); }

    std::string m_strSrt;
    LyricLineMap m_lines;
};

TEST_F(LyricEditDialogs, TypedTextStaysWithItsLineAcrossPreviousAndNext)
{
    CModifyLyricDlg dlg;
    dlg.SetLines(m_lines, Line(1));
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LYRIC_ENGLISH), "Where are you going?");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LYRIC_CHINESE), "你去哪儿？");

    // On the first line "上一句" keeps the line and what was typed.
    Type(dlg, IDC_LYRIC_ENGLISH, "Where are you off to?");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyLyricDlg::ID_PREVIOUS, 0);
    EXPECT_EQ(dlg.GetCurrentLine().nNumber, 1);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LYRIC_ENGLISH), "Where are you off to?");

    dlg.SendMessage(WM_SKIN_BUTTON, CModifyLyricDlg::ID_NEXT, 0);
    EXPECT_EQ(dlg.GetCurrentLine().nNumber, 2);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LYRIC_ENGLISH), "To the station.");
    Type(dlg, IDC_LYRIC_CHINESE, "到火车站去。");
    for (int i = 0; i < 4; ++i)
        dlg.SendMessage(WM_SKIN_BUTTON, CModifyLyricDlg::ID_NEXT, 0);
    EXPECT_EQ(dlg.GetCurrentLine().nNumber, 5);  // "下一句" on the last line stays
    Type(dlg, IDC_LYRIC_ENGLISH, "Let's get a taxi.");
    SaveScreen(dlg, "lyric-edit.png");

    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    const LyricLineMap& edited = dlg.GetLines();
    ASSERT_EQ(edited.size(), 5u);
    EXPECT_EQ(edited.at(1000).strEnglish, "Where are you off to?");
    EXPECT_EQ(edited.at(5000).strChinese, "到火车站去。");
    EXPECT_EQ(edited.at(5000).strEnglish, "To the station.");
    EXPECT_EQ(edited.at(17000).strEnglish, "Let's get a taxi.");
    EXPECT_EQ(edited.at(9000).strEnglish, "The train leaves at six.");
}

TEST_F(LyricEditDialogs, WithoutACurrentLineTheTextBecomesALineAtZero)
{
    CModifyLyricDlg dlg;
    // A default line has start 0. The typed text therefore becomes a sixth line keyed at 0, with
    // number 0 and end 0.
    dlg.SetLines(m_lines, LyricLine{});
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LYRIC_ENGLISH), "");
    Type(dlg, IDC_LYRIC_ENGLISH, "Opening titles");
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    ASSERT_EQ(dlg.GetLines().size(), 6u);
    const LyricLine& line = dlg.GetLines().at(0);
    EXPECT_EQ(line.nNumber, 0);
    EXPECT_EQ(line.nEnd, 0);
    EXPECT_EQ(line.strEnglish, "Opening titles");
}

TEST_F(LyricEditDialogs, TimeShiftIsSavedAndReadBack)
{
    CModifyLyricTimeDlg dlg;
    dlg.SetLines(m_lines, 3);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SHIFT_START), "3");
    // The start field is filled from the number passed to SetLines, and "earlier" is the default
    // direction.
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_SHIFT_EARLIER, IDC_SHIFT_LATER), IDC_SHIFT_EARLIER);

    // Enter in a number field goes on to the next field.
    auto* pStart = dlg.FindChildControl<QLineEdit>(IDC_SHIFT_START);
    ASSERT_TRUE(pStart);
    dlg.activateWindow();
    pStart->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return pStart->hasFocus(); }));
    QTest::keyClick(pStart, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg.FindChildControl<QWidget>(IDC_SHIFT_HOURS));
    EXPECT_TRUE(dlg.isVisible());

    Type(dlg, IDC_SHIFT_SECONDS, "1");
    Type(dlg, IDC_SHIFT_MILLISECONDS, "500");
    dlg.CheckRadioButton(IDC_SHIFT_EARLIER, IDC_SHIFT_LATER, IDC_SHIFT_LATER);
    SaveScreen(dlg, "lyric-time.png");
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_nStartNumber, 3);
    EXPECT_EQ(dlg.m_nShift, 1500);
    // No message box was shown.
    EXPECT_TRUE(m_boxes.empty());

    CMediaLyricFile file;
    file.m_mapLines = dlg.GetShiftedLines();
    ASSERT_TRUE(file.SaveMls(m_strSrt));
    CMediaLyricFile back;
    // The shifted lines were saved under the .srt path, and the reload reads film.mls from the
    // same folder.
    ASSERT_EQ(back.Load(m_app.Gbk("out/film.mls")), 1);
    std::vector<std::tuple<int, int, int, std::string>> lines;
    for (const auto& [nStart, line] : back.GetLoadedLines())
        lines.emplace_back(line.nNumber, line.nStart, line.nEnd, line.strEnglish);
    const std::vector<std::tuple<int, int, int, std::string>> expected = {
        {1, 1000, 3000, "Where are you going?"},
        {2, 5000, 7000, "To the station."},
        {3, 10500, 12500, "The train leaves at six."},
        {4, 14500, 16500, "Then we must hurry."},
        {5, 18500, 20500, "Let's take a taxi."},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(LyricEditDialogs, AShiftThatWouldLoseLinesIsRefusedAndTheDialogStays)
{
    const struct {
        const char* pszName;
        const char* pszStart;
        const char* pszSeconds;
    } rows[] = {
        // Line 1 starts at 1 s: 1.001 s earlier would put it before the film starts.
        {"below zero", "1", "1"},
        // Line 4 would start with line 3 and be merged into it.
        {"onto the line before", "4", "4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Cleared for each row so the count below belongs to that row alone.
        m_boxes.clear();
        CModifyLyricTimeDlg dlg;
        dlg.SetLines(m_lines, 1);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        Type(dlg, IDC_SHIFT_START, row.pszStart);
        Type(dlg, IDC_SHIFT_SECONDS, row.pszSeconds);
        Type(dlg, IDC_SHIFT_MILLISECONDS, std::string(row.pszName) == "below zero" ? "1" : "0");
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find("无法调整"), std::string::npos);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.GetResult(), IDOK);
        // The refusal leaves no shifted lines, the dialog stays open, and its result is not IDOK.
        EXPECT_TRUE(dlg.GetShiftedLines().empty());
    }
}

// Plays the learner at a dialog that runs modally over `owner`: each step acts on the
// dialog once it shows, then the next step waits for the next time it shows.
template <class Dlg>
class ModalDriver {
public:
    ModalDriver(QWidget& owner, std::vector<std::function<void(Dlg&)>> steps) : m_owner(owner), m_steps(std::move(steps))
    {
        // Checks every 20 ms whether the dialog is up. Because it polls on a timer, the steps run
        // while the modal loop of the call under test is spinning.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    // True once every step has run.
    bool Done() const { return m_nNext == m_steps.size(); }

private:
    void Poll()
    {
        Dlg* pDlg = m_owner.findChild<Dlg*>();
        // Skips the poll until a dialog of this type exists under the owner and is running
        // modally.
        if (!pDlg || !pDlg->IsModalRunning() || Done())
            return;
        m_steps[m_nNext++](*pDlg);
    }
    QWidget& m_owner;
    std::vector<std::function<void(Dlg&)>> m_steps;
    std::size_t m_nNext = 0;
    // Declared last, so it is destroyed first and stops firing before the steps and the owner
    // reference go away.
    QTimer m_timer;
};

TEST_F(LyricEditDialogs, TheCommandsSaveThroughTheSubtitlePane)
{
    filmpanes::FilmPageStandIn page;
    page.resize(500, 120);
    auto* pLyric = new CMediaLyricCtrl(&page);
    pLyric->setGeometry(0, 0, 500, 120);
    page.show();
    pLyric->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
    ASSERT_TRUE(WaitUntil([&] { return page.Count("Init0") == 1; }));
    ASSERT_TRUE(pLyric->OpenSubtitle(m_strSrt));
    pLyric->UpdatePosition(9.5);
    ASSERT_EQ(pLyric->GetCurrentLine().nNumber, 3);

    // A shift that would put line 3 onto line 2 is refused and the dialog stays; the
    // learner then asks for less.
    ModalDriver<CModifyLyricTimeDlg> shift(page, {[](CModifyLyricTimeDlg& dlg) {
                                                      dlg.SetDlgItemText(IDC_SHIFT_SECONDS, "4");
                                                      dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
                                                      EXPECT_TRUE(dlg.IsModalRunning());
                                                      dlg.SetDlgItemText(IDC_SHIFT_SECONDS, "2");
                                                      dlg.SetDlgItemText(IDC_SHIFT_MILLISECONDS, "500");
                                                      dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
                                                  }});
    // The single message box counted is the refusal from the first OK.
    EXPECT_TRUE(ShiftLyricTimes(*pLyric, &page));
    EXPECT_TRUE(shift.Done());
    EXPECT_EQ(m_boxes.size(), 1u);

    ModalDriver<CModifyLyricDlg> edit(page, {[](CModifyLyricDlg& dlg) {
                                                 dlg.SetDlgItemText(IDC_LYRIC_CHINESE, "火车六点出发。");
                                                 dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
                                                 dlg.EndDialog(IDOK);  // what the OK button does after its message
                                             }});
    EXPECT_TRUE(EditLyricLines(*pLyric, &page));
    EXPECT_TRUE(edit.Done());

    // Both commands saved to film.mls, so the reload shows the shift and the edit together.
    // Meanwhile the pane still holds five lines.
    CMediaLyricFile back;
    ASSERT_EQ(back.Load(m_app.Gbk("out/film.mls")), 1);
    std::vector<std::tuple<int, int, std::string>> lines;
    for (const auto& [nStart, line] : back.GetLoadedLines())
        lines.emplace_back(line.nNumber, line.nStart, line.strChinese);
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {1, 1000, "你去哪儿？"}, {2, 5000, "去车站。"}, {3, 6500, "火车六点出发。"}, {4, 10500, "那我们得快点。"},
        {5, 14500, "我们打车吧。"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(pLyric->GetLines().size(), 5u);
}

}  // namespace
