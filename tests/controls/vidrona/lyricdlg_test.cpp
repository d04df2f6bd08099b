/*
 * Tests the lyric overlay CLyricDlg laid over a grey owner window. The fixture makes the overlay
 * fill the owner, gives it English and Chinese fonts and colours, and shows the owner. Each test
 * then sets the show flags, calls SetText or Refresh, and checks the stored strings, the measured
 * line heights, the line rectangles and the mouse mask. Some tests also grab the owner's picture
 * and count painted pixels. Order matters: SetText keeps a pair only while a line is shown, and a
 * pair equal to the stored one is not measured again.
 */
#include "controls/vidrona/lyricdlg.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only the face, height and bold weight are set; every other field keeps the LogFont defaults.
LogFont Font(const char* pFace, int nHeight)
{
    LogFont lf;
    lf.lfFaceName = pFace;
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_BOLD;
    return lf;
}

// The overlay over a grey owner, as the control lays it over its picture.
class LyricDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lets show() and grab() render the widgets without putting a window on screen, so the
        // pixel tests need no display.
        owner.setAttribute(Qt::WA_DontShowOnScreen);
        // Auto-fill with the grey window colour makes every pixel the overlay does not paint read
        // (90, 90, 90), which the drawing test checks at two points.
        owner.setAutoFillBackground(true);
        QPalette palette = owner.palette();
        palette.setColor(QPalette::Window, QColor(90, 90, 90));
        owner.setPalette(palette);
        owner.resize(480, 270);
        // The owner is the Qt parent, so the overlay is deleted with it and the raw pointer needs
        // no delete.
        lyric = new CLyricDlg(&owner);
        // Covering the whole 480x270 owner makes overlay coordinates equal owner coordinates, so
        // CountColour can take the overlay's rectangles directly.
        lyric->setGeometry(owner.rect());
        lyric->SetEnglishFont(Font("Arial", 28), RGB(255, 255, 0));
        lyric->SetChineseFont(Font("宋体", 26), RGB(0, 255, 255));
        owner.show();
    }
    void ShowBoth()
    {
        // The flags are written directly, and the layout only follows them after Refresh.
        lyric->m_bShowEnglish = TRUE;
        lyric->m_bShowChinese = TRUE;
        lyric->Refresh();
    }
    // Pixels of the line colour inside a rectangle of the owner's picture.
    int CountColour(const QRect& area, QColor colour)
    {
        // grab() renders the owner together with its children, so the overlay's lines appear in
        // the image.
        const QImage image = owner.grab().toImage();
        int n = 0;
        // QRect's bottom() and right() are inclusive, so both loops include the last row and
        // column; an empty rectangle has top > bottom and counts 0.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(image.pixel(x, y)) == colour)
                    ++n;
        // Only exact colour matches count, so anti-aliased glyph edges in blended colours are left
        // out.
        return n;
    }

    Window owner;
    CLyricDlg* lyric = nullptr;
};

TEST_F(LyricDlgTest, StartsWithTheDefaultsAndShowsNothing)
{
    EXPECT_EQ(lyric->m_nShowType, 2);
    // The margins are 12 left and right, 24 top and 12 bottom: 456 wide and 234 high, so the
    // bottom row is 24 + 234 - 1 = 257.
    EXPECT_EQ(lyric->TextArea(), QRect(12, 24, 480 - 24, 270 - 36));
    EXPECT_FALSE(lyric->m_bShowEnglish);
    EXPECT_FALSE(lyric->m_bShowChinese);
    EXPECT_TRUE(lyric->EnglishRect().isEmpty());
    EXPECT_TRUE(lyric->ChineseRect().isEmpty());
    // With nothing shown, the overlay lets every mouse event through to the picture.
    EXPECT_TRUE(lyric->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LyricDlgTest, APairSentWhileBothLinesAreHiddenIsNotKept)
{
    // Both lines are hidden here, so the pair is dropped and m_strEnglish stays empty.
    lyric->SetText("Hello there.", "你好。");
    EXPECT_EQ(lyric->m_strEnglish, "");
    lyric->m_bShowEnglish = TRUE;
    // Refresh only lays out the stored pair again; it does not bring back the dropped one.
    lyric->Refresh();
    // Still the old (empty) pair until the next different pair arrives.
    EXPECT_TRUE(lyric->EnglishRect().isEmpty());
    // The stored pair is still empty, so the same text now counts as a new pair and is kept.
    lyric->SetText("Hello there.", "你好。");
    EXPECT_EQ(lyric->m_strEnglish, "Hello there.");
    EXPECT_EQ(lyric->m_strChinese, "你好。");
    EXPECT_FALSE(lyric->EnglishRect().isEmpty());
}

TEST_F(LyricDlgTest, TheSamePairTwiceDoesNotLayOutAgain)
{
    ShowBoth();
    lyric->SetText("One line", "一行");
    const int nHeight = lyric->m_nEnglishHeight;
    ASSERT_GT(nHeight, 0);
    // A changed font would give another height, but only a new pair measures again.
    lyric->m_lfEnglish.lfHeight = 60;
    lyric->SetText("One line", "一行");
    EXPECT_EQ(lyric->m_nEnglishHeight, nHeight);
    // One added character makes the pair new, so it is measured with the 60-pixel font and comes
    // out taller.
    lyric->SetText("One line.", "一行");
    EXPECT_GT(lyric->m_nEnglishHeight, nHeight);
}

TEST_F(LyricDlgTest, LineBreakMarksBecomeBlanksAndLongLinesGrowUpward)
{
    ShowBoth();
    lyric->SetText("Where<br>are you?", "");
    EXPECT_EQ(lyric->m_strEnglish, "Where are you?");
    const int nOneLine = lyric->m_nEnglishHeight;
    lyric->SetText("This is a very long subtitle line that cannot possibly fit on one line of the picture", "");
    // The long line must wrap to at least two lines; the 2 pixels allow for line spacing that is
    // not an exact multiple.
    EXPECT_GE(lyric->m_nEnglishHeight, 2 * nOneLine - 2);
    // A hidden or empty line takes no room: the English line sits on the bottom margin.
    EXPECT_EQ(lyric->EnglishRect().bottom(), lyric->TextArea().bottom());
    // The empty Chinese line measures 0, so the English line takes the lowest place.
    EXPECT_EQ(lyric->m_nChineseHeight, 0);
}

TEST_F(LyricDlgTest, OnlyOrderOnePutsTheChineseLineOnTop)
{
    ShowBoth();
    lyric->SetText("Good morning", "早上好");
    // 3 and -1 are included to show that every order except 1 keeps English above Chinese.
    for (int nType : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(nType);
        lyric->m_nShowType = nType;
        lyric->Refresh();
        const QRect english = lyric->EnglishRect();
        const QRect chinese = lyric->ChineseRect();
        // lower is the line that sits on the bottom margin of the text area.
        const QRect& lower = nType == 1 ? english : chinese;
        const QRect& upper = nType == 1 ? chinese : english;
        EXPECT_EQ(lower.bottom(), lyric->TextArea().bottom());
        // bottom + 1 == top means the two lines touch with no gap between them.
        EXPECT_EQ(upper.bottom() + 1, lower.top());
    }
}

TEST_F(LyricDlgTest, BothLinesAreDrawnInTheirColoursOverWhatLiesBelow)
{
    ShowBoth();
    lyric->SetText("Good morning", "早上好");
    // The thresholds of 50 and 30 pixels only ask that some text is visible in its exact colour.
    EXPECT_GT(CountColour(lyric->EnglishRect(), QColor(255, 255, 0)), 50);
    EXPECT_GT(CountColour(lyric->ChineseRect(), QColor(0, 255, 255)), 30);
    // Outside the lines the owner shows through.
    const QImage image = owner.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(90, 90, 90));
    EXPECT_EQ(QColor(image.pixel(240, 100)), QColor(90, 90, 90));
    // Only the lines catch the mouse.
    EXPECT_FALSE(lyric->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(lyric->mask().contains(lyric->EnglishRect().center()));
    // (240, 100) lies in the middle of the picture, above both lines, so a click there passes
    // through.
    EXPECT_FALSE(lyric->mask().contains(QPoint(240, 100)));
}

TEST_F(LyricDlgTest, ALineInTheKeyColourIsNotSeen)
{
    ShowBoth();
    // A black line colour is the key colour: that line gets no rectangle, while the Chinese line
    // is still laid out.
    lyric->SetEnglishFont(Font("Arial", 28), RGB(0, 0, 0));
    lyric->SetText("Invisible", "看得见");
    EXPECT_TRUE(lyric->EnglishRect().isEmpty());
    EXPECT_FALSE(lyric->ChineseRect().isEmpty());
    // x from 12 to 467 and y from 150 to 257 cover the lower part of the text area down to its
    // bottom margin; the owner is grey, so no black pixel may appear there.
    const QRect bottom(12, 150, 456, 108);
    EXPECT_EQ(CountColour(bottom, QColor(0, 0, 0)), 0);
}

}  // namespace
