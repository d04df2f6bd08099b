/*
 * Tests the import dialog end to end. Each test gets a fresh application folder whose settings
 * point at a loopback HTTP server. It runs the dialog modally in a chosen mode, then checks the
 * files installed, the message boxes and the dialog's result. Message boxes are recorded and
 * answered with OK. A 60-second timer ends a dialog that hangs with IDABORT and sets m_bTimedOut,
 * which the tests check before anything else.
 */
#include "tools/ingestra/ingestradlg.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "support/httpserver.h"
#include "support/tempfolder.h"
#include "support/testzip.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinsettings.h"

#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The import tool run in an application folder of its own against a loopback server.
class IngestraRun : public ::testing::Test {
protected:
    // The skin and the settings file live inside the temporary folder. The Server key sends every
    // download to m_server.
    IngestraRun()
    {
        SetAppFolder(m_app.Gbk());
        GetSkinSettings().Load(m_app.Gbk(), m_app.Gbk("Skin.ini"), "Korvane");
        WritePrivateProfileString("Ingestra", "Server", m_server.Url(""), m_app.Gbk("Korvane.ini"));
    }
    // Clears the application folder before m_app removes it.
    ~IngestraRun() override { SetAppFolder(""); }

    // Runs the window of `nMode` until it ends by itself (or a bound passes), with
    // `during` called once its transfer has started; returns the message boxes shown.
    std::vector<std::string> Run(int nMode, const std::function<void(CIngestraDlg&)>& during = {})
    {
        std::vector<std::string> boxes;
        // The answerer lasts for this one run only. It collects every box text into `boxes` by
        // reference.
        ScopedMessageBoxAnswerer answer([&](const MessageBoxRequest& box) {
            boxes.push_back(box.strText);
            return IDOK;
        });
        CIngestraDlg dlg;
        dlg.SetMode(nMode);
        QTimer bound;
        bound.setSingleShot(true);
        // `bound` is declared after `dlg`, so it is destroyed first and cannot fire on a dialog
        // that is gone.
        QObject::connect(&bound, &QTimer::timeout, [&] {
            m_bTimedOut = true;
            dlg.EndDialog(IDABORT);
        });
        bound.start(60000);
        if (during)
            QTimer::singleShot(0, [&] { during(dlg); });
        m_nResult = dlg.DoModal();
        return boxes;
    }

    fs::path Pictures() const { return m_app.Path() / "Word" / "Image"; }
    fs::path PackageFile() const { return m_app.Path() / "Download" / "glyphora.zip"; }

    TempFolder m_app;
    TestHttpServer m_server;
    bool m_bTimedOut = false;
    int m_nResult = 0;
};

TEST_F(IngestraRun, PicturePackageIsInstalledAndItsFileRemoved)
{
    // A nested entry checks that subfolders are created. FolderTree then lists the folder "a" as
    // well as its file.
    m_server.ServeFile("/windows/image/glyphora.zip", MakeTestZipBytes({{"apple.jpg", "jpeg"}, {"a/b.jpg", "b"}}));
    // A package file left by an earlier run goes too.
    fs::create_directories(PackageFile().parent_path());
    std::ofstream(PackageFile()) << "stale";
    const auto boxes = Run(2);
    ASSERT_FALSE(m_bTimedOut);
    EXPECT_EQ(m_nResult, IDOK);
    EXPECT_EQ(FolderTree(Pictures()), (std::set<std::string>{"a", "a/b.jpg", "apple.jpg"}));
    // A successful install removes the package file, including the stale one written above.
    EXPECT_FALSE(fs::exists(PackageFile()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("单词图片包已安装到"), std::string::npos) << boxes[0];
}

TEST_F(IngestraRun, SpeechPackageGoesToTheFolderTheSettingsName)
{
    const fs::path folder = m_app.Path() / "elsewhere" / "us";
    // Profile values are GBK paths, hence FromDiskPath.
    WritePrivateProfileString("Speech", "USRealSpeechFolder", FromDiskPath(folder), m_app.Gbk("Korvane.ini"));
    m_server.ServeFile("/windows/speech/wordspeech_us.zip", MakeTestZipBytes({{"hello.mp3", "mp3"}}));
    Run(0);
    ASSERT_FALSE(m_bTimedOut);
    EXPECT_EQ(FolderTree(folder), (std::set<std::string>{"hello.mp3"}));
    // Mode 0 installs speech only, so no picture folder may appear.
    EXPECT_FALSE(fs::exists(m_app.Path() / "Word"));
}

TEST_F(IngestraRun, EveryBadAnswerIsToldAndInstallsNothing)
{
    // The last 100 bytes of this small archive include at least its 22-byte end record, so the cut
    // copy below is no longer a valid ZIP.
    const std::string zip = MakeTestZipBytes({{"apple.jpg", std::string(20000, 'j')}});
    const struct {
        const char* what;
        TestHttpServer::Handler answer;
        const char* told;
    } cases[] = {
        {"404", [](const auto& send, const auto&) { send(HttpAnswer(404, "Not Found", "", "missing")); },
         "服务器返回错误 404"},
        {"500", [](const auto& send, const auto&) { send(HttpAnswer(500, "Internal Server Error", "", "oops")); },
         "服务器返回错误 500"},
        {"web page instead of a package",
         [](const auto& send, const auto&) {
             send(HttpAnswer(200, "OK", "Content-Type: text/html\r\n", "<html><body>Welcome</body></html>"));
         },
         "不是有效的安装包"},
        {"cut package",
         [zip](const auto& send, const auto&) {
             send(HttpAnswer(200, "OK", "", zip.substr(0, zip.size() - 100)));
         },
         "不是有效的安装包"},
        {"escaping entries",
         [](const auto& send, const auto&) {
             // One good entry next to two escaping names. Empty folders afterwards show that the
             // whole package is refused, not only its bad entries.
             send(HttpAnswer(200, "OK", "", MakeTestZipBytes({{"ok.jpg", "x"}, {"../../evil.jpg", "x"},
                                                                {"/tmp/ingestra-evil.jpg", "x"}})));
         },
         "已拒绝安装"},
        {"connection dropped",
         [zip](const auto& send, const auto&) {
             // The header announces the full archive but only half of it follows.
             send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(zip.size()) + "\r\n\r\n" +
                  zip.substr(0, zip.size() / 2));
         },
         "连接在传输中断开"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the handler on the same path, and each Run makes a new dialog.
        m_server.Handle("/windows/image/glyphora.zip", c.answer);
        const auto boxes = Run(2);
        ASSERT_FALSE(m_bTimedOut);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.told), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("没有安装任何文件"), std::string::npos) << boxes[0];
        EXPECT_FALSE(fs::exists(Pictures()));
        EXPECT_FALSE(fs::exists(PackageFile()));
        // Only the settings file and the Download folder remain, so neither a partial install nor
        // a package file is left behind.
        EXPECT_EQ(FolderTree(m_app.Path()), (std::set<std::string>{"Korvane.ini", "Download"}));
        EXPECT_FALSE(fs::exists(m_app.Path().parent_path() / "evil.jpg"));
        EXPECT_FALSE(fs::exists("/tmp/ingestra-evil.jpg"));
    }
}

TEST_F(IngestraRun, UnknownModeTransfersNothingAndSaysWhy)
{
    // Atomic, because it is counted in the server's handler and read by the test.
    std::atomic<int> requests{0};
    m_server.Handle("/windows/image/glyphora.zip", [&](const auto& send, const auto&) {
        ++requests;
        send(HttpAnswer(404, "Not Found", "", ""));
    });
    // -1: started without an argument.
    for (int nMode : {-1, 7}) {
        SCOPED_TRACE(nMode);
        std::string strStatus;
        const auto boxes = Run(nMode, [&](CIngestraDlg& dlg) {
            // The status line tells why nothing happens, and nothing is fetched meanwhile.
            auto* pPage = dlg.findChild<CHtmlCtrl*>();
            ASSERT_NE(pPage, nullptr);
            // Waits until the page shows a status text.
            WaitUntil([&] {
                pPage->GetElementText("Info", strStatus);
                return !strStatus.empty();
            }, 20000);
            // A condition that never holds simply keeps events flowing for 500 ms. That gives the
            // dialog time to fetch, if it were going to.
            WaitUntil([] { return false; }, 500);
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(m_bTimedOut);
        EXPECT_EQ(m_nResult, IDCANCEL);
        EXPECT_EQ(strStatus, "没有指定要安装的语音包或单词图片包。");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(requests, 0);
    }
}

TEST_F(IngestraRun, UnreachableServerIsNamedWithItsSetting)
{
    // The port of a server that has just closed has no listener, so connecting to it fails.
    int nPort = 0;
    {
        TestHttpServer closed;
        nPort = closed.Port();
    }
    const std::string strServer = "http://127.0.0.1:" + std::to_string(nPort);
    WritePrivateProfileString("Ingestra", "Server", strServer, m_app.Gbk("Korvane.ini"));
    const auto boxes = Run(2);
    ASSERT_FALSE(m_bTimedOut);
    ASSERT_EQ(boxes.size(), 1u);
    // The message must name the server address it tried and the setting that holds it.
    for (const std::string& strTold : {std::string("无法连接下载服务器"), strServer, std::string("[Ingestra] 的 Server"),
                                       std::string("没有安装任何文件")})
        EXPECT_NE(boxes[0].find(strTold), std::string::npos) << boxes[0];
    EXPECT_FALSE(fs::exists(Pictures()));
}

TEST_F(IngestraRun, ClosingDuringTheTransferStopsItAndDeletesNothing)
{
    std::atomic<bool> started{false};
    m_server.Handle("/windows/image/glyphora.zip", [&](const auto& send, const std::atomic<bool>& stopping) {
        // The header announces 1,000,000 bytes but only 1000 are sent. Empty sends every 10 ms
        // then keep the transfer open until the server stops or a send fails.
        send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000, 'x'));
        started = true;
        while (!stopping && send(std::string()))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    fs::create_directories(PackageFile().parent_path());
    // This package file must survive the cancel, unlike the one replaced by a finished run.
    std::ofstream(PackageFile()) << "kept";
    const auto boxes = Run(2, [&](CIngestraDlg& dlg) {
        ASSERT_TRUE(WaitUntil([&] { return started.load(); }, 30000));
        ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(m_bTimedOut);
    EXPECT_EQ(m_nResult, IDCANCEL);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(fs::exists(PackageFile()));
    EXPECT_FALSE(fs::exists(Pictures()));
}

}  // namespace
