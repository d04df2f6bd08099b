/*
 * Tests CCustomScroll, an image-skinned slider, inside a SliderHost dialog whose placeholder
 * control it replaces through CreateFromControl. SliderArt writes plain grey PNGs of fixed sizes
 * so the thumb geometry can be computed by hand. MakeSlider applies the art, creates the slider
 * and then sets its range, in that order. Mouse input is sent as raw window messages through
 * SendMessage. Each WM_SLIDER_CHANGED the host receives is recorded together with the slider
 * position at that moment.
 */
#include "uikit/controls/imageslider.h"

#include "platform/dialog.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int IDC_PLACE = 1004;

// A dialog holding one placeholder, 120 pixels wide, that records slider reports.
class SliderHost : public Dialog {
public:
    explicit SliderHost(int nWidth) : Dialog(Template())
    {
        // Each report keeps the message's WPARAM, expected to be the placeholder id, and the
        // slider's position read when the message arrives.
        OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM) -> LRESULT {
            reports.push_back({static_cast<int>(w), slider.GetPos()});
            return 0;
        });
        Create();
        // The placeholder is resized to nWidth × 10 pixels, overriding the template size; all
        // pixel arithmetic in the tests rests on this width.
        FindDlgItem(this, IDC_PLACE)->setGeometry(10, 10, nWidth, 10);
    }
    static DlgTemplate Template()
    {
        DlgTemplate t;
        t.cx = 200;
        t.cy = 60;
        t.controls = {{DlgCtrlKind::Placeholder, IDC_PLACE, {5, 5, 60, 5}, "", 0, ""}};
        return t;
    }

    CCustomScroll slider;
    std::vector<std::pair<int, int>> reports;
};

// Skin images of known sizes: caps 5 x 10, track 10 x 10, thumb 10 x 10.
class SliderArt {
public:
    SliderArt()
    {
        Save("left.png", 5);
        Save("right.png", 5);
        Save("track.png", 10);
        Save("thumb.png", 10);
    }
    void Apply(CCustomScroll& slider, bool bCaps) const
    {
        if (bCaps) {
            slider.m_strLeftImage = m_tmp.Gbk("left.png");
            slider.m_strRightImage = m_tmp.Gbk("right.png");
        }
        slider.m_strTrackImage = m_tmp.Gbk("track.png");
        slider.m_strThumbImage = m_tmp.Gbk("thumb.png");
    }

private:
    void Save(const char* name, int width) const
    {
        QImage image(width, 10, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        // A failing ASSERT here only returns from Save, so the test goes on with that image
        // missing.
        ASSERT_TRUE(image.save(QString::fromStdString(m_tmp.Path() / name)));
    }
    TempFolder m_tmp;
};

LPARAM At(int x, int y = 5)
{
    // The default y of 5 is the middle of the 10-pixel slider; a negative x is packed as its low
    // 16 bits.
    return MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

std::unique_ptr<SliderHost> MakeSlider(const SliderArt& art, int nWidth, bool bCaps = true, int nMax = 200)
{
    auto host = std::make_unique<SliderHost>(nWidth);
    art.Apply(host->slider, bCaps);
    // The images must be set before CreateFromControl and the range after it, so that SetRange
    // works on a created slider.
    EXPECT_TRUE(host->slider.CreateFromControl(IDC_PLACE, host.get(), 998));
    host->slider.SetRange(0, nMax);
    return host;
}

}  // namespace

TEST(SliderImage, SetPosPlacesTheThumbAndClamps)
{
    SliderArt art;
    // Travel is 120 - 2 x 5 - 10 = 100 pixels for 200 units.
    struct Row {
        int pos, stored, thumbLeft;
    };
    // With caps the thumb runs from 5 to 105, so position 50 gives 5 + 50 × 100 / 200 = 30; 999 is
    // stored as 200 and -5 as 0, which puts the thumb against the left cap at 5.
    const Row rows[] = {{50, 50, 30}, {200, 200, 105}, {999, 200, 105}, {-5, 0, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pos);
        auto host = MakeSlider(art, 120);
        host->slider.SetPos(row.pos);
        EXPECT_EQ(host->slider.GetPos(), row.stored);
        EXPECT_EQ(host->slider.ThumbRect().left, row.thumbLeft);
        EXPECT_TRUE(host->reports.empty()) << "SetPos sends nothing";
    }
}

TEST(SliderImage, MouseChangesAreReported)
{
    SliderArt art;
    enum Op { Down, Move, Up };
    struct Step {
        Op op;
        int x, y;
    };
    struct Row {
        const char* name;
        bool caps;
        std::vector<Step> steps;
        std::vector<int> reported;
        int thumbLeft;
    };
    // A track click centres the thumb on x (80 gives left 75, position (75 - 5) × 2 = 140). A drag
    // moves it by the pointer's offset (10 pixels gives +20, so 70). Moves that leave the position
    // unchanged report nothing, except a vertical move. Without caps the travel is 120 - 10 = 110
    // pixels.
    const Row rows[] = {
        // Thumb at 30..40 (position 50) before each row.
        {"click on the track centres the thumb", true, {{Down, 80, 5}, {Up, 80, 5}}, {140}, 75},
        {"click at the left end gives the minimum", true, {{Down, 6, 5}, {Up, 6, 5}}, {0}, 5},
        {"click near the right end gives the maximum", true, {{Down, 113, 5}, {Up, 113, 5}}, {200}, 105},
        {"click on a cap does nothing", true, {{Down, 2, 5}}, {}, 30},
        {"drag past the right end", true, {{Down, 35, 5}, {Move, 45, 5}, {Move, 500, 5}, {Move, 600, 5}, {Up, 600, 5}},
         {70, 200}, 105},
        {"drag past the left end", true, {{Down, 35, 5}, {Move, -100, 5}, {Move, -200, 5}}, {0}, 5},
        {"vertical move re-sends the position", true, {{Down, 35, 5}, {Move, 35, 40}}, {50}, 30},
        {"no caps: the thumb travels the whole width", false, {{Down, 35, 5}, {Move, 500, 5}}, {200}, 110},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = MakeSlider(art, 120, row.caps);
        host->slider.SetPos(50);
        for (const Step& s : row.steps) {
            const UINT msg = s.op == Down ? WM_LBUTTONDOWN : s.op == Move ? WM_MOUSEMOVE : WM_LBUTTONUP;
            // Down and move carry MK_LBUTTON as the held button; the release carries none.
            host->slider.SendMessage(msg, s.op == Up ? 0 : MK_LBUTTON, At(s.x, s.y));
        }
        std::vector<int> positions;
        for (const auto& [id, pos] : host->reports) {
            EXPECT_EQ(id, IDC_PLACE) << "reports carry the placeholder's id";
            positions.push_back(pos);
        }
        EXPECT_EQ(positions, row.reported);
        EXPECT_EQ(host->slider.ThumbRect().left, row.thumbLeft);
    }
}

TEST(SliderImage, EmptyRangeOrNoTravelKeepsTheThumbAtTheStart)
{
    SliderArt art;
    struct Row {
        const char* name;
        int width, max;
    };
    // With caps and thumb, a slider needs 5 + 10 + 5 = 20 pixels: 15 leaves negative travel and 20
    // leaves none, like an empty range.
    const Row rows[] = {
        {"empty range", 120, 0},
        {"slider narrower than its thumb", 15, 200},
        {"thumb exactly fills the travel", 20, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = MakeSlider(art, row.width, true, row.max);
        host->slider.SetPos(100);
        EXPECT_EQ(host->slider.ThumbRect().left, 5);
        host->slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(6));
        host->slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(7));
        EXPECT_GE(host->slider.GetPos(), 0);
        // Whatever the degenerate geometry, a press and a move must leave the position inside
        // 0..max.
        EXPECT_LE(host->slider.GetPos(), std::max(row.max, 0));
    }
}

TEST(SliderImage, DisabledSliderIgnoresPresses)
{
    SliderArt art;
    auto host = MakeSlider(art, 120);
    // A disabled slider must ignore the press entirely: no report, and the position stays at 0
    // from creation.
    host->slider.EnableSlider(FALSE);
    host->slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(80));
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(host->slider.GetPos(), 0);
}
