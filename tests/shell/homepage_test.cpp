/*
 * Tests a home page of links and buttons: the topic each link opens depends on the program title
 * given to CMainPage, link rectangles stay empty until the page is painted, and clicks sent as
 * mouse messages reach either the topic callback or the URL opener. The fixture installs a skin
 * for the test's lifetime and builds a 1000 by 560 page whose two callbacks record into topics and
 * urls. Click replays a move, press and release at one point, and the tests then compare the
 * recorded vectors.
 */
#include "shell/homepage.h"

#include "support/tempfolder.h"
#include "uikit/skin/skinsettings.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Saves the global skin settings when built and writes them back when destroyed, so a skin loaded
// for one test does not carry into the next.
class ScopedSkin {
public:
    explicit ScopedSkin(const std::string& strAppFolder) : m_saved(GetSkinSettings())
    {
        GetSkinSettings().Load(strAppFolder, strAppFolder + "NoSuchSkin.ini", "Korvane");
    }
    ~ScopedSkin() { GetSkinSettings() = m_saved; }

private:
    SkinSettings m_saved;
};

LPARAM At(int x, int y)
{
    // MAKELPARAM puts x in the low 16 bits and y in the high 16 bits, so (60, 190) packs as 190 <<
    // 16 | 60.
    return MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

QPoint Centre(const CRect& rc)
{
    // Integer midpoint: link 10 at (32, 182, 260, 208) gives (146, 195).
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

class HomePageTest : public ::testing::Test {
protected:
    // skin is declared before page, so the skin is loaded before the page is built, and the page
    // is destroyed before the saved settings return.
    HomePageTest() : skin(std::string(KORV_APP_DIR) + "/")
    {
        page = std::make_unique<CMainPage>(
            nullptr, [this](const std::string& topic) { topics.push_back(topic); }, "Korvane");
        page->SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
        page->Create();
        page->resize(1000, 560);
    }

    void Click(QPoint pt)
    {
        // All three messages carry the same point, as one click with a mouse would.
        page->SendMessage(WM_MOUSEMOVE, 0, At(pt.x(), pt.y()));
        page->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x(), pt.y()));
        page->SendMessage(WM_LBUTTONUP, 0, At(pt.x(), pt.y()));
    }

    ScopedSkin skin;
    std::unique_ptr<CMainPage> page;
    std::vector<std::string> topics;
    std::vector<std::string> urls;
};

}  // namespace

TEST(HomePageVariants, LinksFollowTheProgramTitle)
{
    struct Row {
        const char* title;
        const char* link10;
        const char* link11;
        const char* link13;
        const char* link30;
    };
    // The expected targets follow the title's letters regardless of case: "korvanepro" and
    // "KORVANEEDU" get their own links, while "SomethingElse" gets the same links as "Korvane".
    const Row rows[] = {
        {"KorvaneStd", "html/word/index.html", "html/spoken/index.html", "html/word/createlesson.html",
         "html/question/index2.html"},
        {"korvanepro", "html/word/index2.html", "html/audio/index.html", "html/audio/download.html",
         "html/question/index.html"},
        {"KORVANEEDU", "html/word/index.html", "html/word/test.html", "html/word/record.html",
         "html/question/index2.html"},
        {"Korvane", "html/word/index.html", "html/spoken/index.html", "html/audio/index.html",
         "html/question/index.html"},
        {"SomethingElse", "html/word/index.html", "html/spoken/index.html", "html/audio/index.html",
         "html/question/index.html"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        CMainPage page(nullptr, nullptr, row.title);
        const auto& links = page.Links();
        EXPECT_EQ(links.at(10).strTarget, row.link10);
        EXPECT_EQ(links.at(11).strTarget, row.link11);
        EXPECT_EQ(links.at(13).strTarget, row.link13);
        EXPECT_EQ(links.at(30).strTarget, row.link30);
        EXPECT_EQ(links.at(24).strTarget, "html/user/lingjichu.html");
        EXPECT_TRUE(links.at(0).strTarget.empty());
        // Before painting, every link has a caption and an empty rectangle.
        for (const auto& [n, link] : links) {
            EXPECT_FALSE(link.strCaption.empty()) << n;
            EXPECT_TRUE(link.rect.IsEmpty()) << n;
        }
    }
}

TEST_F(HomePageTest, LinksOpenTheirTopicOnlyOnceDrawn)
{
    // Link 10 is drawn at (32, 182, 260, 208); nothing is known of it before painting.
    Click(QPoint(60, 190));
    EXPECT_TRUE(topics.empty());

    // grab() paints the page offscreen, and that painting is what gives the links their rectangles
    // here.
    page->grab();
    const auto& links = page->Links();
    ASSERT_EQ(links.at(10).rect, (CRect{32, 182, 260, 208}));
    ASSERT_EQ(links.at(30).rect, (CRect{32, 512, 260, 538}));

    Click(Centre(links.at(10).rect));
    Click(Centre(links.at(22).rect));
    Click(Centre(links.at(30).rect));
    // Link 0 has an empty target, so neither it nor the heading adds a topic; topics ends with
    // exactly three entries in click order.
    Click(Centre(links.at(0).rect));  // introduction text: no topic
    Click(QPoint(100, 160));           // a heading
    EXPECT_EQ(topics, (std::vector<std::string>{"html/word/index.html", "html/user/daxuesheng.html",
                                                "html/question/index.html"}));
    EXPECT_TRUE(urls.empty());
}

TEST_F(HomePageTest, ButtonsFollowTheRightEdgeAndOpenTheirAddresses)
{
    struct Row {
        int width;
        CRect site;
        CRect mobile;
    };
    // The buttons keep their distance from the right edge: the site button starts 230 pixels in at
    // both widths (770 and 570). The picture and link 14 keep their positions.
    const Row rows[] = {
        {1000, {770, 8, 990, 211}, {768, 228, 832, 292}},
        {800, {570, 8, 790, 211}, {568, 228, 632, 292}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        page->resize(row.width, 560);
        page->grab();
        EXPECT_EQ(page->FindControl(CMainPage::ID_WEB_SITE)->m_rect, row.site);
        EXPECT_EQ(page->FindControl(CMainPage::ID_MOBILE)->m_rect, row.mobile);
        EXPECT_EQ(page->FindControl(CMainPage::ID_PICTURE)->m_rect, (CRect{18, 18, 178, 138}));
        EXPECT_EQ(page->Links().at(14).rect, (CRect{32, 286, 260, 312}));
    }

    Click(Centre(page->FindControl(CMainPage::ID_WEB_SITE)->m_rect));
    Click(Centre(page->FindControl(CMainPage::ID_MOBILE)->m_rect));
    // Clicking the picture opens no address, so urls ends with two entries.
    Click(Centre(page->FindControl(CMainPage::ID_PICTURE)->m_rect));
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
    EXPECT_EQ(urls[1].rfind("https://", 0), 0u);
    EXPECT_NE(urls[0], urls[1]);
    EXPECT_TRUE(topics.empty());
}

TEST_F(HomePageTest, Screenshot)
{
    page->show();
    const QString folder = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(folder);
    // The check fails only if the image cannot be written.
    EXPECT_TRUE(page->grab().save(folder + "/home.png"));
}
