/*
 * Tests for skinned controls. An image button picks a frame from a horizontal strip by its state,
 * a toolbar button holds its last frame while checked, and a caption shifts while pressed. A
 * button with a missing or broken image still draws its caption, and text is cut at a blank with
 * an ellipsis. A control host routes mouse events to its controls and reports a click only when
 * the release lands on the control that was pressed. Most tests are tables whose rows each run
 * against a fresh button or host.
 */
#include "uikit/skin/controlhost.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/toolbarbutton.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

// kInside lies within every button rectangle these tests build at (10,10), and within the (0,0)
// ones too; kOutside lies outside all of them.
const QPoint kInside(15, 15);
const QPoint kOutside(200, 200);

}  // namespace

TEST(SkinImageButton, FrameForEachStateAndStripLength)
{
    enum State { Normal, Hover, Pressed, Disabled };
    struct Row {
        int frames;
        State state;
        int frame;
    };
    // With 1 frame every state uses frame 0; with 2 only hover gets frame 1; with 3 pressed gets
    // frame 2; with 4 disabled gets frame 3. The expected left edge is frame times width, e.g. 3
    // frames pressed gives 2 * 30 = 60.
    const Row rows[] = {
        {1, Normal, 0}, {1, Hover, 0}, {1, Pressed, 0}, {1, Disabled, 0},
        {2, Normal, 0}, {2, Hover, 1}, {2, Pressed, 0}, {2, Disabled, 0},
        {3, Normal, 0}, {3, Hover, 1}, {3, Pressed, 2}, {3, Disabled, 0},
        {4, Normal, 0}, {4, Hover, 1}, {4, Pressed, 2}, {4, Disabled, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.frames << " frames, state " << row.state);
        // The second argument is the id and the next four are the rectangle, as the host rig below
        // reads them.
        CImageButton button(0, 1, 10, 10, 40, 30, "");
        button.m_nFrames = row.frames;
        button.m_nFrameWidth = 30;
        button.m_bDisabled = row.state == Disabled;
        // Normal is modelled by the mouse being outside, so hover, pressed and disabled are all
        // checked with the mouse inside. The {2, Disabled, 0} row therefore shows that being
        // disabled overrides the hover frame.
        const QPoint pt = row.state == Normal ? kOutside : kInside;
        EXPECT_EQ(button.FrameLeft(pt, row.state == Pressed), row.frame * 30);
    }
}

// With frame width 80, outside gives 0, hover gives 80 and pressed gives 160. Once m_bChecked is
// set, even the outside case gives 160.
TEST(SkinToolbarButton, CheckedShowsTheLastFrame)
{
    CToolbarButton button(0, 80, 10, 10, 90, 85, "主页");
    button.m_nFrameWidth = 80;
    EXPECT_EQ(button.FrameLeft(kOutside, FALSE), 0);
    EXPECT_EQ(button.FrameLeft(kInside, FALSE), 80);
    EXPECT_EQ(button.FrameLeft(kInside, TRUE), 160);
    button.m_bChecked = TRUE;
    EXPECT_EQ(button.FrameLeft(kOutside, FALSE), 160);
}

TEST(SkinImageButton, CaptionMovesTwoPixelsWhilePressed)
{
    CImageButton button(0, 1, 0, 0, 60, 20, "OK");
    button.m_crText = 0x000000;
    // Each render starts from a fresh white image, so the only ink comes from this one Draw call
    // and two renders can be compared.
    auto render = [&](QPoint pt, BOOL pressed) {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter dc(&image);
        button.Draw(dc, pt, CRect{0, 0, 60, 20}, pressed);
        return image;
    };
    // Scans row by row, left to right, for the first pixel darker than mid grey, which is the
    // top-left ink of the caption; (-1,-1) means nothing was drawn.
    auto firstInk = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    };
    const QPoint normal = firstInk(render(QPoint(5, 5), FALSE));
    const QPoint pressed = firstInk(render(QPoint(5, 5), TRUE));
    // Without this guard, two blank renders would both give (-1,-1), and their (0,0) difference
    // would hide the real failure.
    ASSERT_NE(normal, QPoint(-1, -1));
    EXPECT_EQ(pressed - normal, QPoint(2, 2));
}

// A path that does not exist leaves no image, and an existing but empty file leaves a frame width
// of 0. Draw must then cope with both and only paint the caption; the test passes as long as Draw
// returns.
TEST(SkinImageButton, MissingOrBrokenImagesLeaveOnlyTheCaption)
{
    CImageButton button(0, 1, 0, 0, 60, 20, "OK");
    button.SetImage("/nonexistent/Button.png", 3);
    EXPECT_FALSE(button.m_pImage);
    TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomic(tmp.Gbk("empty.png"), ""));
    button.SetImage(tmp.Gbk("empty.png"), 3);
    EXPECT_EQ(button.m_nFrameWidth, 0);
    QImage image(60, 20, QImage::Format_RGB32);
    QPainter dc(&image);
    button.Draw(dc, kInside, CRect{0, 0, 60, 20}, TRUE);
}

TEST(SkinText, WordEllipsisCutsAtABlank)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter dc(&image);
    // A fixed font and pixel size make fm measure the same widths that ElideSkinText measures
    // through dc.
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    dc.setFont(font);
    const QFontMetrics fm(font);
    const QString text = "Download the new word book";
    // One pixel more than the expected result, so "Download the new..." just fits. A word-wise cut
    // then ends at the blank after "new", not part way into "word".
    const int width = fm.horizontalAdvance("Download the new...") + 1;
    EXPECT_EQ(ElideSkinText(dc, text, width, DT_WORD_ELLIPSIS), "Download the new...");
    EXPECT_EQ(ElideSkinText(dc, text, 1000, DT_WORD_ELLIPSIS), text);
    EXPECT_EQ(ElideSkinText(dc, text, width, 0), text) << "no ellipsis flag, no cut";
}

namespace {

// Drives a host with two buttons side by side: id 1 at x 0..30, id 2 at x 40..70.
struct HostRig {
    HostRig()
    {
        host.Add(std::make_unique<CImageButton>(0, 1, 0, 0, 30, 20, "a"));
        host.Add(std::make_unique<CImageButton>(0, 2, 40, 0, 70, 20, "b"));
    }
    CControlHost host;
};

// One scripted mouse event. Only x varies; y is fixed at 10, inside both buttons' 0..20 height,
// and Leave ignores x.
enum class Op { Move, Down, Up, DblClk, Leave };
struct Step {
    Op op;
    int x = 0;
};

}  // namespace

TEST(SkinControlHost, ClicksCompleteOnlyOnThePressedControl)
{
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> clicks;
        bool disableFirst = false;
        bool hideFirst = false;
    };
    // A click counts only if the release lands on the control that took the press. For example,
    // "release on another button" moves to x 50 (id 2) and gives none, while moving back to x 12
    // before releasing gives id 1. A double-click acts as a second press, so its release yields id
    // 2 again.
    const Row rows[] = {
        {"press and release", {{Op::Move, 10}, {Op::Down, 10}, {Op::Up, 10}}, {1}},
        {"release off the button", {{Op::Move, 10}, {Op::Down, 10}, {Op::Move, 100}, {Op::Up, 100}}, {}},
        {"release on another button", {{Op::Move, 10}, {Op::Down, 10}, {Op::Move, 50}, {Op::Up, 50}}, {}},
        {"back onto it before release",
         {{Op::Move, 10}, {Op::Down, 10}, {Op::Move, 100}, {Op::Move, 12}, {Op::Up, 12}},
         {1}},
        {"double-click gives two clicks",
         {{Op::Move, 50}, {Op::Down, 50}, {Op::Up, 50}, {Op::DblClk, 50}, {Op::Up, 50}},
         {2, 2}},
        {"disabled control", {{Op::Move, 10}, {Op::Down, 10}, {Op::Up, 10}}, {}, true},
        {"hidden control is never hot", {{Op::Move, 10}, {Op::Down, 10}, {Op::Up, 10}}, {}, false, true},
        {"leave while pressed keeps the press",
         {{Op::Move, 10}, {Op::Down, 10}, {Op::Leave}, {Op::Move, 10}, {Op::Up, 10}},
         {1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostRig rig;
        // m_controls[0] is id 1, the first button the rig added.
        rig.host.m_controls[0]->m_bDisabled = row.disableFirst;
        rig.host.m_controls[0]->m_bVisible = !row.hideFirst;
        std::vector<int> clicks;
        for (const Step& s : row.steps) {
            const QPoint pt(s.x, 10);
            switch (s.op) {
            case Op::Move: rig.host.OnMouseMove(pt); break;
            case Op::Down: rig.host.OnLButtonDown(pt); break;
            case Op::Up:
                // OnLButtonUp returns the clicked control or null; the ids are gathered in order
                // for comparison.
                if (CControlBase* p = rig.host.OnLButtonUp(pt))
                    clicks.push_back(p->m_nID);
                break;
            case Op::DblClk: rig.host.OnLButtonDblClk(pt); break;
            case Op::Leave: rig.host.OnMouseLeave(); break;
            }
        }
        EXPECT_EQ(clicks, row.clicks);
    }
}

TEST(SkinControlHost, LeaveForgetsTheMouseAndFindControlTakesTheFirst)
{
    HostRig rig;
    // A second control with id 1 at x 80..90, added after the others, so FindControl must return
    // the first one added.
    rig.host.Add(std::make_unique<CImageButton>(0, 1, 80, 0, 90, 20, "dup"));
    EXPECT_EQ(rig.host.FindControl(1), rig.host.m_controls[0].get());
    EXPECT_EQ(rig.host.FindControl(99), nullptr);
    rig.host.OnMouseMove(QPoint(10, 10));
    EXPECT_EQ(rig.host.m_pHotControl, rig.host.m_controls[0].get());
    rig.host.OnMouseLeave();
    EXPECT_EQ(rig.host.m_pHotControl, nullptr);
    EXPECT_EQ(rig.host.m_ptMouse, CControlHost::kNoPoint);
    rig.host.OnMouseMove(QPoint(10, 10));
    // The overload that takes a point stores it as the mouse position instead of resetting it to
    // kNoPoint.
    rig.host.OnMouseLeave(QPoint(12, 12));
    EXPECT_EQ(rig.host.m_ptMouse, QPoint(12, 12)) << "a maximised owner keeps a point inside the control";
}
