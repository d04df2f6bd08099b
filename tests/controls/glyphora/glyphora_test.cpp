/*
 * Tests the word-picture control: how a word becomes a scrambled file name and a download address,
 * how a missing picture is fetched from a local test HTTP server into the picture folder, and how
 * the control paints, takes clicks and is reached through its registered library or a page script.
 * Each fixture test gets its own temporary folder, set as the application folder, and its own
 * server. Handlers registered on the server before a control is created answer the requests that
 * `SetWord` starts. The test then polls with `WaitUntil`, because the download runs while the test
 * goes on.
 */
#include "controls/glyphora/glyphoraocxctrl.h"
#include "controls/glyphora/wordpicture.h"
#include "glyphoratest_support.h"
#include "support/httpserver.h"

#include "common/system/filehelpers.h"
#include "platform/component.h"
#include "platform/messagebox.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmlschemes.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Server path prefix shared by `ServerPattern` and `RequestPath`, so the address the control fills
// in and the path a handler is registered for agree.
const char* const kPicturePath = "/pic/";

// A control whose click records the word instead of opening the dialog.
class ClickRecordingCtrl : public CGlyphoraOcxCtrl {
public:
    // Null parent: the control is a top-level widget of its own.
    ClickRecordingCtrl() : CGlyphoraOcxCtrl(nullptr) {}
    // Words handed to the dialog hook, one per click that reached it, in click order.
    std::vector<std::string> dialogs;

protected:
    // Replaces the dialog with a record, so a click can be checked without any dialog appearing.
    void RunCreateImageDialog(const std::string& strWord) override { dialogs.push_back(strWord); }
};

// Gives each download or paint test a fresh application folder and server; the request counter is
// read by the test after handlers on the server have raised it.
class GlyphoraFixture : public ::testing::Test {
protected:
    // Set before the test body runs, so every control created there reads its settings and picture
    // folder from `m_folder`.
    GlyphoraFixture() { SetAppFolder(m_folder.Gbk()); }
    // Clears the folder again so a later test does not pick up this test's settings.
    ~GlyphoraFixture() override { SetAppFolder(std::string()); }

    // The server's address pattern for this test's server.
    std::string ServerPattern() const { return m_server.Url(kPicturePath) + "%s.wif"; }
    // The path the server is asked for when the control fetches `word`.
    static std::string RequestPath(const std::string& word)
    {
        // Must match what the control asks for: the same scramble with `kPictureNameKey` and the
        // ".wif" suffix that `ServerPattern` puts after "%s".
        return kPicturePath + ScrambledWordName(word, kPictureNameKey) + ".wif";
    }
    // Where the control is expected to keep the picture of `word`, computed with the same helpers
    // the control uses.
    std::string StoredPicture(const std::string& word) const { return PicturePath(PicsFolder(m_folder), word); }
    // Files left in the picture folder, temporary ones included.
    std::size_t FilesInPictureFolder() const
    {
        // The error-code overload makes a missing "pics" folder count as zero files instead of
        // throwing; a failure ends the loop at once.
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(m_folder.Path() / "pics", ec); !ec && it != fs::directory_iterator(); ++it)
            ++n;
        return n;
    }
    // Registers a handler for `path` that counts each request and answers 200 with `body` as a
    // PNG; `body` is captured by value so the handler still owns it after `Count` returns.
    void Count(const std::string& path, std::string body)
    {
        m_server.Handle(path, [this, body](const TestHttpServer::Send& send, const std::atomic<bool>&) {
            ++m_requests;
            send(HttpAnswer(200, "OK", "Content-Type: image/png\r\n", body));
        });
    }

    TempFolder m_folder;
    TestHttpServer m_server;
    // Atomic because the handlers raise it while the test thread reads it in `WaitUntil`
    // conditions and checks.
    std::atomic<int> m_requests{0};
};

// The window that owns a page and hears that it has loaded.
class PageOwner : public Window {
public:
    // `WM_HTML_COMMAND` is the message the page sends once loaded; the page test waits on
    // `bLoaded` before it touches the control.
    PageOwner()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM, LPARAM) -> LRESULT {
            bLoaded = true;
            return 0;
        });
    }
    bool bLoaded = false;
};

using GlyphoraName = ::testing::Test;
using GlyphoraDownload = GlyphoraFixture;
using GlyphoraPaint = GlyphoraFixture;

} // namespace

// Case, spaces, hyphens, underscores, slashes and backslashes do not change the name: the five
// spellings of "take off" all map to one name, and the empty word maps to the empty name.
TEST(GlyphoraName, ScrambledNamesFollowTheWordNotItsSpelling)
{
    struct Row {
        const char* word;
        const char* name;
    };
    const Row rows[] = {
        {"", ""},
        {"a", "fo"},
        {"apple", "fsgvcubjhv"},
        {"Take-Off", "fvihiobkbsgkckhz"},
        {"take off", "fvihiobkbsgkckhz"},
        {"TAKE_OFF", "fvihiobkbsgkckhz"},
        {"take/off", "fvihiobkbsgkckhz"},
        {"take\\off", "fvihiobkbsgkckhz"},
        {"苹果", "akdfgkbv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(ScrambledWordName(row.word, kPictureNameKey), row.name);
    }
}

// Every reserved or separator character is escaped, and non-ASCII text is encoded byte by byte as
// UTF-8, so the two characters of "中文" become six escapes.
TEST(GlyphoraName, WordsInAddressesArePercentEncodedAsUtf8)
{
    struct Row {
        const char* text;
        const char* encoded;
    };
    const Row rows[] = {
        {"apple", "apple"},
        {"a&b", "a%26b"},
        {"c#", "c%23"},
        {"why?", "why%3F"},
        {"100%", "100%25"},
        {"a+b", "a%2Bb"},
        {"take off", "take%20off"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"x/y\\z", "x%2Fy%5Cz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(PercentEncodeUtf8(row.text), row.encoded);
    }
}

TEST(GlyphoraName, ServerPatternIsNoFormatString)
{
    // "a" becomes "fo" here, the same name the scrambling table gives, so the address uses the
    // scrambled name rather than the raw word.
    EXPECT_EQ(PictureDownloadUrl("http://h/p/%s.wif", "a"), "http://h/p/fo.wif");
    // Only the first "%s" is a placeholder; other "%" sequences stay as they are.
    EXPECT_EQ(PictureDownloadUrl("http://h/%d/%n/%s/%s", "a"), "http://h/%d/%n/fo/%s");
    // A pattern without "%s" yields an empty address instead of one without the word.
    EXPECT_EQ(PictureDownloadUrl("http://h/no-placeholder", "a"), "");
    // The built-in server forms a valid address.
    const std::string builtIn = PictureServerPattern("/nonexistent/Korvane.ini");
    EXPECT_NE(builtIn.find("%s"), std::string::npos);
    EXPECT_TRUE(CUrlDownloader::IsValidUrl(PictureDownloadUrl(builtIn, "apple")));
}

TEST_F(GlyphoraDownload, MissingPictureIsFetchedStoredAndShown)
{
    WritePictureSettings(m_folder, ServerPattern());
    Count(RequestPath("apple"), EncodedPicture(40, 20, Qt::red));
    CGlyphoraOcxCtrl control(nullptr);
    control.SetWord("apple");
    // The path is known as soon as the word is set, before any download finishes.
    EXPECT_EQ(control.PicturePath(), StoredPicture("apple"));
    EXPECT_EQ(control.DownloadUrl(), m_server.Url(RequestPath("apple")));
    // The download runs in the background, so the test polls until it has ended.
    ASSERT_TRUE(WaitUntil([&] { return !control.IsDownloading(); }));
    ASSERT_TRUE(FileExists(StoredPicture("apple")));
    // One file means the stored picture alone; a temporary file left beside it would make two.
    EXPECT_EQ(FilesInPictureFolder(), 1u);  // no temporary file left beside it
    EXPECT_EQ(m_requests.load(), 1);

    // Known now: the same word again fetches nothing.
    CGlyphoraOcxCtrl again(nullptr);
    // A different case of the same word gives the same scrambled name, so the stored picture is
    // found and no request is made.
    again.SetWord("Apple");
    EXPECT_FALSE(again.IsDownloading());
    EXPECT_EQ(m_requests.load(), 1);
}

TEST_F(GlyphoraDownload, NothingIsFetchedWhenNotWanted)
{
    struct Row {
        const char* name;
        const char* word;
        int download;
        bool pictureExists;
    };
    const Row rows[] = {
        {"empty word", "", 1, false},
        {"download switched off", "apple", 0, false},
        {"picture already there", "apple", 1, true},
    };
    // A handler for "apple" is registered, so any unwanted fetch in the rows below would raise the
    // counter checked at the end.
    Count(RequestPath("apple"), EncodedPicture(40, 20, Qt::red));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Settings are rewritten for each row with that row's download switch; removing "pics"
        // gives each row an empty folder.
        WritePictureSettings(m_folder, ServerPattern(), row.download);
        fs::remove_all(m_folder.Path() / "pics");
        if (row.pictureExists) {
            fs::create_directories(m_folder.Path() / "pics");
            // The picture is in place before the control is created, so `SetWord` finds it and
            // fetches nothing.
            ASSERT_TRUE(WriteFileAtomic(StoredPicture("apple"), EncodedPicture(4, 4, Qt::blue)));
        }
        CGlyphoraOcxCtrl control(nullptr);
        control.SetWord(row.word);
        EXPECT_FALSE(control.IsDownloading());
        // An empty word yields an empty path; any other word yields its stored path whether or not
        // the file exists.
        EXPECT_EQ(control.PicturePath(), *row.word ? StoredPicture(row.word) : "");
    }
    EXPECT_EQ(m_requests.load(), 0);
}

TEST_F(GlyphoraDownload, BadAnswersStoreNothing)
{
    WritePictureSettings(m_folder, ServerPattern());
    const std::string png = EncodedPicture(40, 20, Qt::red);
    struct Row {
        const char* word;
        TestHttpServer::Handler handler;
    };
    const Row rows[] = {
        {"notfound", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
             send(HttpAnswer(404, "Not Found", "", "missing"));
         }},
        {"loop", [this](const TestHttpServer::Send& send, const std::atomic<bool>&) {
             // Redirects to its own address, so following it never reaches a picture.
             send(HttpAnswer(302, "Found", "Location: " + m_server.Url(RequestPath("loop")) + "\r\n", ""));
         }},
        {"html", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
             // A 200 whose content is HTML, not a picture.
             send(HttpAnswer(200, "OK", "Content-Type: text/html\r\n", "<html><body>no picture</body></html>"));
         }},
        {"servererror", [png](const TestHttpServer::Send& send, const std::atomic<bool>&) {
             // A valid PNG body under a 500 status: the status alone must make the answer a
             // failure.
             send(HttpAnswer(500, "Internal Server Error", "Content-Type: image/png\r\n", png));
         }},
        {"huge", [](const TestHttpServer::Send& send, const std::atomic<bool>& stopping) {
             // 50 MB announced and sent in pieces until the client gives up.
             if (!send("HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\nContent-Type: image/png\r\n\r\n"))
                 return;
             // 800 chunks of 64 KiB are 52428800 bytes, exactly the announced length; the loop
             // stops early once the server stops or a send fails.
             const std::string chunk(64 * 1024, 'x');
             for (int i = 0; i < 800 && !stopping; ++i)
                 if (!send(chunk))
                     return;
         }},
        {"dropped", [png](const TestHttpServer::Send& send, const std::atomic<bool>&) {
             // Announces the full PNG length but sends only half, so the transfer ends short.
             send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png.size()) + "\r\n\r\n" +
                  png.substr(0, png.size() / 2));
         }},
    };
    // All handlers are registered before the first control asks, so no row can reach an unhandled
    // path.
    for (const Row& row : rows)
        m_server.Handle(RequestPath(row.word), row.handler);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        CGlyphoraOcxCtrl control(nullptr);
        control.SetWord(row.word);
        // The download has started by the time `SetWord` returns.
        ASSERT_TRUE(control.IsDownloading());
        // Sixty seconds leaves room for the "huge" row, which ends only when the client gives up.
        ASSERT_TRUE(WaitUntil([&] { return !control.IsDownloading(); }, 60000));
        EXPECT_FALSE(FileExists(StoredPicture(row.word)));
        // Zero files: no temporary file of a failed transfer is left behind.
        EXPECT_EQ(FilesInPictureFolder(), 0u);
    }
}

// A decodable picture left under the temporary name by an earlier run is no answer
// of this transfer: after a refusal nothing is stored.
TEST_F(GlyphoraDownload, StaleTemporaryFileIsNotTakenForAFailedTransfer)
{
    WritePictureSettings(m_folder, ServerPattern());
    m_server.Handle(RequestPath("stale"), [this](const TestHttpServer::Send& send, const std::atomic<bool>&) {
        ++m_requests;
        send(HttpAnswer(404, "Not Found", "", "missing"));
    });
    const fs::path picture = ToDiskPath(StoredPicture("stale"));
    // The temporary name this test expects the control to use: a dot, the picture's file name,
    // then ".download".
    const fs::path stale = picture.parent_path() / ("." + picture.filename().string() + ".download");
    fs::create_directories(stale.parent_path());
    // A decodable picture already sits under that name before the transfer begins.
    ASSERT_TRUE(WriteFileAtomic(FromDiskPath(stale), EncodedPicture(40, 20, Qt::red)));

    CGlyphoraOcxCtrl control(nullptr);
    control.SetWord("stale");
    ASSERT_TRUE(control.IsDownloading());
    ASSERT_TRUE(WaitUntil([&] { return !control.IsDownloading(); }));
    // The request was made, so the refusal came from the server and not from a skipped download.
    EXPECT_EQ(m_requests.load(), 1);
    EXPECT_FALSE(FileExists(StoredPicture("stale")));
}

TEST_F(GlyphoraDownload, SecondWordCancelsTheFirstAndGetsNoPicture)
{
    WritePictureSettings(m_folder, ServerPattern());
    std::atomic<bool> release{false};
    const std::string png = EncodedPicture(40, 20, Qt::red);
    // The first word's picture arrives only when the test lets it.
    m_server.Handle(RequestPath("first"), [&, png](const TestHttpServer::Send& send, const std::atomic<bool>& stop) {
        ++m_requests;
        if (!send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png.size()) + "\r\n\r\n" + png.substr(0, 10)))
            return;
        while (!release && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        send(png.substr(10));
    });
    Count(RequestPath("second"), png);

    CGlyphoraOcxCtrl control(nullptr);
    control.SetWord("first");
    // Waiting for the first request ensures the second word arrives while the first transfer is
    // still open.
    ASSERT_TRUE(WaitUntil([&] { return m_requests.load() == 1; }));
    control.SetWord("second");
    // The path follows the new word at once, even though its download has not begun.
    EXPECT_EQ(control.PicturePath(), StoredPicture("second"));
    // Lets the first transfer finish, so its complete data arrives after the word has changed and
    // must be dropped.
    release = true;
    ASSERT_TRUE(WaitUntil([&] { return !control.IsDownloading(); }));
    // Cancelled: stored under neither name, and the second word was never asked for.
    EXPECT_FALSE(FileExists(StoredPicture("first")));
    EXPECT_FALSE(FileExists(StoredPicture("second")));
    EXPECT_EQ(FilesInPictureFolder(), 0u);
    // One request: the second word was not fetched while the first download ran.
    EXPECT_EQ(m_requests.load(), 1);

    // Given again once the first download has ended, the second word is fetched.
    control.SetWord("second");
    ASSERT_TRUE(WaitUntil([&] { return !control.IsDownloading(); }));
    EXPECT_TRUE(FileExists(StoredPicture("second")));
    EXPECT_EQ(m_requests.load(), 2);
}

TEST_F(GlyphoraDownload, ControlClosedDuringADownloadStoresNothing)
{
    WritePictureSettings(m_folder, ServerPattern());
    std::atomic<bool> asked{false};
    m_server.Handle(RequestPath("slow"), [&](const TestHttpServer::Send& send, const std::atomic<bool>& stop) {
        asked = true;
        // Promises 100000 bytes but sends 2, keeping the transfer open.
        if (!send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nxx"))
            return;
        // An empty send keeps probing the connection until the server stops or the client has
        // closed it.
        while (!stop && send(std::string()))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    {
        CGlyphoraOcxCtrl control(nullptr);
        control.SetWord("slow");
        ASSERT_TRUE(WaitUntil([&] { return asked.load(); }));
    }
    // The control is destroyed in the block above with the transfer still open; nothing may be
    // stored afterwards.
    EXPECT_FALSE(FileExists(StoredPicture("slow")));
    EXPECT_EQ(FilesInPictureFolder(), 0u);
}

TEST_F(GlyphoraPaint, PictureIsFittedAndCentred)
{
    // No server pattern and downloads off, so painting uses only the file written below.
    WritePictureSettings(m_folder, "", 0);
    fs::create_directories(m_folder.Path() / "pics");
    // A 100 x 50 picture: twice as wide as high.
    ASSERT_TRUE(WriteFileAtomic(StoredPicture("wide"), EncodedPicture(100, 50, QColor(255, 0, 0))));
    CGlyphoraOcxCtrl control(nullptr);
    control.resize(202, 202);
    control.SetWord("wide");
    const QImage image = control.grab().toImage();
    // 100 x 50 in a 200 x 200 field: 200 x 100 at (1, 51), inside a grey frame.
    const QColor red(255, 0, 0), white(255, 255, 255), grey(128, 128, 128);
    // The scale is min(200/100, 200/50) = 2, giving 200 x 100; centred vertically, (200 - 100) / 2
    // = 50 plus the 1-pixel frame puts the top row at 51 and the bottom row at 150.
    EXPECT_EQ(image.pixelColor(0, 0), grey);
    EXPECT_EQ(image.pixelColor(201, 201), grey);
    EXPECT_EQ(image.pixelColor(1, 50), white);
    EXPECT_EQ(image.pixelColor(1, 51), red);
    EXPECT_EQ(image.pixelColor(200, 150), red);
    EXPECT_EQ(image.pixelColor(200, 151), white);
}

TEST_F(GlyphoraPaint, BrokenPictureFileLeavesTheFieldEmpty)
{
    WritePictureSettings(m_folder, "", 0);
    fs::create_directories(m_folder.Path() / "pics");
    ASSERT_TRUE(WriteFileAtomic(StoredPicture("broken"), "<html>not a picture</html>"));
    CGlyphoraOcxCtrl control(nullptr);
    control.resize(60, 60);
    control.SetWord("broken");
    const QImage image = control.grab().toImage();
    // Samples every third pixel inside the 1-pixel frame; each must be white because the file does
    // not decode.
    for (int y = 1; y < 59; y += 3)
        for (int x = 1; x < 59; x += 3)
            ASSERT_EQ(image.pixelColor(x, y), QColor(255, 255, 255)) << x << "," << y;
}

TEST_F(GlyphoraPaint, ClickOpensTheDialogOnlyForAWord)
{
    WritePictureSettings(m_folder, "", 0);
    ClickRecordingCtrl control;
    control.resize(100, 100);
    // Shown before clicking, so the control is visible when the mouse events are sent.
    control.show();
    // A word of only spaces counts as no word: the click opens nothing.
    control.SetWord("   ");
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(control.dialogs.empty());
    control.SetWord("  apple ");
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(control.dialogs.size(), 1u);
    // The dialog receives the word with its surrounding spaces removed.
    EXPECT_EQ(control.dialogs[0], "apple");
}

// The three faces of the control, as the learning pages show them.
TEST_F(GlyphoraPaint, Screenshot)
{
    WritePictureSettings(m_folder, "", 0);
    fs::create_directories(m_folder.Path() / "pics");
    // Draws a picture and saves it under the stored path of "apple", so that control shows it
    // while "pear" has none and downloads are off.
    QImage apple(160, 120, QImage::Format_RGB32);
    apple.fill(QColor(250, 245, 230));
    {
        QPainter p(&apple);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(210, 40, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(45, 25, 70, 70));
        p.setBrush(QColor(60, 140, 50));
        p.drawEllipse(QRect(82, 14, 22, 12));
    }
    apple.save(QString::fromStdString(ToDiskPath(StoredPicture("apple")).string()), "PNG");

    QWidget strip;
    // Three controls of 202 pixels with a 10-pixel gap before each and 10 more at the end: 3 * 212
    // + 10 = 646 wide, and 202 + 2 * 10 = 222 high.
    strip.resize(3 * 212 + 10, 222);
    strip.setStyleSheet("background: #FFF0E1;");
    const char* words[] = {"", "pear", "apple"};
    for (int i = 0; i < 3; ++i) {
        // The strip is the parent and owns the controls, so they are destroyed with it.
        auto* control = new CGlyphoraOcxCtrl(&strip);
        control->setGeometry(10 + i * 212, 10, 202, 202);
        control->SetWord(words[i]);
    }
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    fs::create_directories(fs::path(KORV_BUILD_DIR) / "screens");
    EXPECT_TRUE(strip.grab().save(QString::fromUtf8(KORV_BUILD_DIR "/screens/glyphora.png")));
}

TEST_F(GlyphoraDownload, LibraryRegistersAndTakesWordsByName)
{
    // Points the config home into the temporary folder while the test runs, so registration works
    // there.
    const ScopedEnv config("XDG_CONFIG_HOME", (m_folder.Path() / "config").string());
    fs::create_directories(m_folder.Path() / "OCX");
    fs::copy_file(KORV_GLYPHORA_PATH, m_folder.Path() / "OCX" / "Glyphora.so");
    // Exactly one control is registered from the copied library.
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(m_folder.Path() / "OCX")), 1);
    WritePictureSettings(m_folder, ServerPattern());
    Count(RequestPath("apple"), EncodedPicture(40, 20, Qt::red));

    QWidget host;
    std::optional<CreatedControl> control = CreateControl(glyphora::kProgId, &host);
    ASSERT_TRUE(control);
    Dispatch* pDispatch = control->GetDispatch();
    ASSERT_NE(pDispatch, nullptr);
    // The method is found by name under the dispatch id the library exports.
    EXPECT_EQ(pDispatch->GetIDsOfNames("SetWord"), glyphora::DISPID_SETWORD);
    // The word passes as a UTF-16 string variant, the form a script host hands over.
    EXPECT_EQ(pDispatch->InvokeByName("SetWord", DISPATCH_METHOD, {Variant(std::u16string(u"apple"))}, nullptr), S_OK);
    // Success shows as the stored file, since the call only starts the download.
    ASSERT_TRUE(WaitUntil([&] { return FileExists(StoredPicture("apple")); }));
    EXPECT_EQ(m_requests.load(), 1);
}

// A learning page places the control as an object element and hands it the word.
TEST_F(GlyphoraDownload, PageScriptHandsTheControlItsWord)
{
    const ScopedEnv config("XDG_CONFIG_HOME", (m_folder.Path() / "config").string());
    fs::create_directories(m_folder.Path() / "OCX");
    fs::copy_file(KORV_GLYPHORA_PATH, m_folder.Path() / "OCX" / "Glyphora.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(m_folder.Path() / "OCX")), 1);
    WritePictureSettings(m_folder, ServerPattern());
    Count(RequestPath("pear"), EncodedPicture(40, 20, Qt::green));
    // Points the HTML component at the same application folder the page and the control use.
    SetHtmlAppFolder(m_folder.Gbk());
    // The page script calls `SetWord` on the object element by its id; the classid selects the
    // registered control.
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Learn.html"),
                                "<html><head><meta charset='utf-8'><script>"
                                "function showWord(w) { Glyphora.SetWord(w); return 'shown'; }"
                                "</script></head><body>"
                                "<object id='Glyphora' classid='CLSID:48EC4424-9404-4E96-97C1-D4D6BE64140E'"
                                " width='202' height='202'></object></body></html>"));

    std::vector<std::string> boxes;
    // Records any message box and answers it with OK, so none can block the test; the page must
    // raise none.
    const ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& box) {
        boxes.push_back(box.strText);
        return IDOK;
    });
    PageOwner owner;
    owner.resize(400, 300);
    CHtmlCtrl html(&owner);
    html.setGeometry(0, 0, 400, 300);
    owner.show();
    html.LoadPage(m_folder.Gbk("Learn.html"), "Init");
    // Waits for the page's load message before looking the control up.
    ASSERT_TRUE(WaitUntil([&] { return owner.bLoaded; }));
    ASSERT_NE(html.GetControl("Glyphora"), nullptr);
    Variant result;
    // Calls the page function with "pear" and checks its return value came back through the
    // script.
    ASSERT_TRUE(html.ExecFuncOneArg("showWord", "pear", &result));
    EXPECT_EQ(result.ToString(), "shown");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(StoredPicture("pear")); }));
    EXPECT_TRUE(boxes.empty());
    // Clears the HTML application folder so later tests do not see this one.
    SetHtmlAppFolder(std::string());
}
