/*
 * Drives the picture-making dialog against a loopback HTTP server that serves a page with a red
 * block and a probing page. The fixture points the application folder at a temporary folder and
 * writes picture settings with no server and download 0. Each test then picks a search service
 * through UseService before Open creates the dialog and waits for the page title. A drag on the
 * web view's input widget cuts the visible page into a JPEG stored under the word in the pics
 * folder. RecordingDlg captures every HTML command that reaches the dialog, so a test can check
 * that none came from an outside page.
 */
#include "controls/glyphora/createimagedlg.h"
#include "controls/glyphora/wordpicture.h"
#include "glyphoratest_support.h"
#include "support/httpserver.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "resources/glyphora/glyphoradialogs.h"

#include <QAbstractButton>
#include <QImageReader>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A page that is one red block at its top left, and reports in its title.
const char* const kRedPage =
    "<html><head><title>ready</title></head><body style='margin:0;background:#fff'>"
    "<div style='width:400px;height:240px;background:#ff0000'></div></body></html>";

// A search page from outside that tries every way into the program.
const char* const kProbingPage =
    "<html><head><title>probing</title><script>"
    "function probe() {"
    "  var ext = window.external && typeof window.external.OnHtmlClick == 'function';"
    "  var objects = typeof window.__korvPaint != 'undefined' || typeof window.qt != 'undefined';"
    "  try { if (window.external && window.external.OnHtmlClick) window.external.OnHtmlClick('Evil'); } catch (e) {}"
    "  var frame = document.createElement('iframe'); frame.src = 'app:Evil'; document.body.appendChild(frame);"
    "  document.title = (ext ? 'external ' : '') + (objects ? 'objects ' : '') + 'done';"
    "}"
    "</script></head><body onload='probe()'>"
    "<object id='Glyphora' classid='clsid:48EC4424-9404-4E96-97C1-D4D6BE64140E' width=50 height=50></object>"
    "<a id='link' href='app:Evil'>app link</a></body></html>";

// The dialog with what reaches it recorded.
class RecordingDlg : public CCreateImageDlg {
public:
    // Installs a WM_HTML_COMMAND handler before Create. It reads the WPARAM as the address of a
    // std::string and copies that string into commands.
    RecordingDlg()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
    }
    // Every command string delivered to the dialog, in arrival order.
    std::vector<std::string> commands;
};

class PictureCreateFixture : public ::testing::Test {
protected:
    // Download 0 and an empty server pattern go into the ini before any dialog exists. Both pages
    // are registered up front so every test can load them.
    PictureCreateFixture()
    {
        SetAppFolder(m_folder.Gbk());
        WritePictureSettings(m_folder, "", 0);
        ServePage("/red", kRedPage);
        ServePage("/probe", kProbingPage);
    }
    // Clears the process-wide application folder so the next test does not inherit this temporary
    // one.
    ~PictureCreateFixture() override { SetAppFolder(std::string()); }

    void ServePage(const std::string& path, std::string html)
    {
        // The html is captured by value, so the handler keeps its own copy after the caller's
        // string is gone. The flag argument is not consulted because the answer is sent at once.
        m_server.Handle(path, [html](const TestHttpServer::Send& send, const std::atomic<bool>&) {
            send(HttpAnswer(200, "OK", "Content-Type: text/html; charset=utf-8\r\n", html));
        });
    }
    std::string Ini() const { return m_folder.Gbk("Korvane.ini"); }
    // The dialog reads CreatePic/Type to pick the service and SearchN for that service's address
    // pattern. For example, UseService(1, url) writes Type=1 and Search1=url.
    void UseService(int nType, const std::string& strPattern)
    {
        WritePrivateProfileString("CreatePic", "Type", std::to_string(nType), Ini());
        WritePrivateProfileString("CreatePic", "Search" + std::to_string(nType), strPattern, Ini());
    }
    // Opens the dialog for `word` and waits for its page.
    RecordingDlg& Open(const std::string& word, const char* wantTitle)
    {
        // Assigning the new dialog destroys any earlier one, so a reference returned by a previous
        // Open must not be used after this.
        m_dlg = std::make_unique<RecordingDlg>();
        m_dlg->m_strWord = word;
        m_dlg->Create();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        QWebEnginePage* page = m_dlg->Html().GetBrowserView()->page();
        // Waits on the title rather than on loading, because each served page sets a known title;
        // the probing page sets its title only after its script has run. On timeout the message
        // shows the title, the loaded address and the address the dialog asked for.
        EXPECT_TRUE(WaitUntil([&] { return page->title() == wantTitle; }))
            << page->title().toStdString() << " at " << page->url().toString().toStdString() << " asked "
            << m_dlg->Html().m_strPageUrl;
        return *m_dlg;
    }
    // Mouse input for a QWebEngineView goes to its focus proxy widget, not to the view itself.
    QWidget* PageInput() const { return m_dlg->Html().GetBrowserView()->focusProxy(); }
    // Drags on the page between two points of the view, as the learner does.
    void Drag(QPoint from, QPoint to, QWidget* pReleaseOn = nullptr)
    {
        QWidget* pInput = PageInput();
        QTest::mousePress(pInput, Qt::LeftButton, {}, from);
        QWidget* pRelease = pReleaseOn ? pReleaseOn : pInput;
        // When the release lands on another widget, the end point is given in page coordinates and
        // converted through global coordinates. So (300, -20) still means a point above and to the
        // right of the page.
        const QPoint at = pReleaseOn ? pRelease->mapFromGlobal(pInput->mapToGlobal(to)) : to;
        QTest::mouseRelease(pRelease, Qt::LeftButton, {}, at);
    }
    // Waits until the page's red block is on screen, so that a cut sees it.
    void WaitForRedBlock()
    {
        // Pixel (100, 100) lies inside the 400 x 240 red block. Once it reads red, the page is
        // painted and a cut will capture red.
        EXPECT_TRUE(WaitUntil([&] {
            const QImage shot = m_dlg->Html().GetBrowserView()->grab().toImage();
            return !shot.isNull() && shot.pixelColor(100, 100) == QColor(255, 0, 0);
        }));
    }
    // Path where the picture for word is expected, as PicturePath computes it over the pics
    // folder.
    std::string Stored(const std::string& word) const { return PicturePath(PicsFolder(m_folder), word); }

    TempFolder m_folder;
    TestHttpServer m_server;
    std::unique_ptr<RecordingDlg> m_dlg;
};

using PictureCreate = PictureCreateFixture;

} // namespace

// A nonexistent ini holds no stored patterns, so each service falls back to its built-in address.
// Only types 0 to 2 have one; types 3 and -1 give an empty address.
TEST(PictureCreateAddress, WordsArePercentEncodedIntoEveryService)
{
    const std::string ini = "/nonexistent/Korvane.ini";
    // Each reserved character is percent-encoded, with the space as %20 rather than +, and the
    // Chinese characters as their percent-encoded bytes.
    EXPECT_EQ(ImageSearchUrl(1, "a&b #?%+中文", ini), "https://image.so.com/i?q=a%26b%20%23%3F%25%2B%E4%B8%AD%E6%96%87&src=srp");
    const std::string google = ImageSearchUrl(2, "c#", ini);
    EXPECT_NE(google.find("&q=c%23&"), std::string::npos);
    EXPECT_NE(google.find("&oq=c%23&"), std::string::npos);
    EXPECT_NE(ImageSearchUrl(0, "apple", ini).find("&word=apple&s=0"), std::string::npos);
    EXPECT_EQ(ImageSearchUrl(3, "apple", ini), "");
    EXPECT_EQ(ImageSearchUrl(-1, "apple", ini), "");
}

// Type=1 in the ini checks the 360 radio button on opening, and %s in the pattern is replaced by
// the encoded word. The server answers only that exact path, so reaching the title ready proves
// the encoding.
TEST_F(PictureCreate, OpensOnTheLastServiceAndRemembersAChoice)
{
    const std::string word = "a&b #?%+中文";
    // The server answers only at the exactly encoded address.
    ServePage("/search?w=a%26b%20%23%3F%25%2B%E4%B8%AD%E6%96%87", kRedPage);
    UseService(1, m_server.Url("/search?w=%s"));
    RecordingDlg& dlg = Open(word, "ready");
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_CREATE_IMAGE_BAIDU, IDC_CREATE_IMAGE_GOOGLE), IDC_CREATE_IMAGE_360);

    // Search2 is pointed at the local probing page first, so clicking Google loads a loopback page
    // and not the real service.
    WritePrivateProfileString("CreatePic", "Search2", m_server.Url("/probe?%s"), Ini());
    dlg.FindChildControl<QAbstractButton>(IDC_CREATE_IMAGE_GOOGLE)->click();
    // The click stores the new choice as Type=2 at once.
    EXPECT_EQ(GetPrivateProfileString("CreatePic", "Type", "", Ini()), "2");
}

TEST_F(PictureCreate, OutsidePagesCannotReachTheProgram)
{
    // The probing page calls the external hook, looks for script objects, loads an app: address in
    // a frame and holds an object element named Glyphora. Its title turns to done once it has
    // tried all of them.
    UseService(0, m_server.Url("/probe"));
    RecordingDlg& dlg = Open("apple", "done");
    EXPECT_TRUE(dlg.commands.empty());
    EXPECT_EQ(dlg.Html().GetControl("Glyphora"), nullptr);
}

TEST_F(PictureCreate, DragCutsThePageIntoTheWordsPicture)
{
    UseService(0, m_server.Url("/red"));
    struct Row {
        const char* name;
        QPoint from, to;
    };
    // Both directions describe the same rectangle: 100 x 60 pixels between (20, 30) and (120, 90).
    const Row rows[] = {
        {"top left to bottom right", {20, 30}, {120, 90}},
        {"bottom right to top left", {120, 90}, {20, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing pics before each row lets the file count at the end see only this row's
        // picture.
        fs::remove_all(m_folder.Path() / "pics");
        // The dialog is reopened for each row because a cut closes it.
        RecordingDlg& dlg = Open("Apple pie", "ready");
        WaitForRedBlock();
        Drag(row.from, row.to);
        EXPECT_FALSE(dlg.isVisible());  // a cut ends the dialog
        EXPECT_EQ(dlg.GetResult(), IDOK);
        // The picture is stored under the lower-cased word, so Apple pie becomes apple pie.
        const std::string stored = Stored("apple pie");
        ASSERT_TRUE(FileExists(stored));
        QImageReader reader(QString::fromStdString(ToDiskPath(stored).string()));
        // The format is judged from the bytes rather than the file name, so the check proves a
        // JPEG was written.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage picture = reader.read();
        EXPECT_EQ(picture.size(), QSize(100, 60));
        // This is the centre of the 100 x 60 picture. JPEG compression shifts colours, so the
        // check only requires near-red.
        const QColor centre = picture.pixelColor(50, 30);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.green(), 60);
        // Only the picture is left: the JPEG was renamed, not copied.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path() / "pics"), fs::directory_iterator()), 1);
    }
}

TEST_F(PictureCreate, DragsThatAreNoCutsStoreNothing)
{
    UseService(0, m_server.Url("/red"));
    RecordingDlg& dlg = Open("apple", "ready");
    WaitForRedBlock();
    // The hint control lies outside the page and serves as the release target.
    QWidget* pOutside = dlg.FindChildControl<QWidget>(IDC_CREATE_IMAGE_HINT);
    ASSERT_NE(pOutside, nullptr);

    // Under 8 x 8 pixels: a click on the page, not a cut; the dialog stays.
    Drag({40, 40}, {45, 46});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsDragging());

    // Ending outside the page drops the drag ...
    Drag({40, 40}, {300, -20}, pOutside);
    EXPECT_FALSE(dlg.IsDragging());
    // ... so a later press outside and release inside is no cut with the old start.
    QTest::mousePress(pOutside, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(PageInput(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(FileExists(Stored("apple")));

    // The screenshot goes to the build folder's screens directory, which is created if needed.
    fs::create_directories(fs::path(KORV_BUILD_DIR) / "screens");
    EXPECT_TRUE(dlg.grab().save(QString::fromUtf8(KORV_BUILD_DIR "/screens/picturecreate.png")));
}

// The word Apple maps to the same stored file as apple. Delete removes that file and leaves the
// pear picture alone.
TEST_F(PictureCreate, DeleteRemovesThePictureAndKeepsTheDialog)
{
    UseService(0, m_server.Url("/red"));
    fs::create_directories(m_folder.Path() / "pics");
    ASSERT_TRUE(WriteFileAtomic(Stored("apple"), EncodedPicture(10, 10, Qt::blue)));
    ASSERT_TRUE(WriteFileAtomic(Stored("pear"), EncodedPicture(10, 10, Qt::blue)));
    RecordingDlg& dlg = Open("Apple", "ready");
    dlg.FindChildControl<QAbstractButton>(IDC_CREATE_IMAGE_DELETE)->click();
    EXPECT_FALSE(FileExists(Stored("apple")));
    EXPECT_TRUE(FileExists(Stored("pear")));
    EXPECT_TRUE(dlg.isVisible());
}
