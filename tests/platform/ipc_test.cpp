/*
 * These tests exercise a window-caption message channel. CaptionListener serves a local socket
 * derived from a caption and hands each (msg, wParam, lParam) to a handler, whose return value
 * goes back to the sender. A helper process finds and sends by caption while the test thread runs
 * an event loop to keep serving. The fixture points XDG_RUNTIME_DIR at a private temporary folder,
 * and that folder decides where the sockets are placed. The tests cover exact caption matching,
 * direct calls within the same thread, replacement of stale socket files, dropping of malformed
 * requests, and a fallback under /tmp when the runtime folder is open to others.
 */
#include "platform/ipc.h"

#include "platform/gbk.h"
#include "support/tempfolder.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records one handler call; the defaulted == lets whole vectors be compared.
struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// Each test listens in its own runtime folder, so parallel runs never meet.
class CaptionIpc : public ::testing::Test {
protected:
    // m_tmp is declared before m_runtime, so it is already constructed when this initializer reads
    // its path.
    CaptionIpc() : m_runtime("XDG_RUNTIME_DIR", m_tmp.Path().string()) {}

    CaptionListener::Handler Recorder()
    {
        // The reply wParam + lParam lets the sender check the round trip, for example 7 + -30 =
        // -23.
        return [this](UINT msg, WPARAM w, LPARAM l) {
            m_received.push_back({msg, w, l});
            return LRESULT(w) + l;
        };
    }

    // Runs the helper program while this thread keeps serving its windows.
    int RunHelper(const QStringList& args, QByteArray* pOutput = nullptr)
    {
        QProcess helper;
        QEventLoop loop;
        QObject::connect(&helper, &QProcess::finished, &loop, &QEventLoop::quit);
        // After 30 seconds the loop quits anyway; a helper still running then is killed and -1 is
        // returned.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        helper.start(KORV_PROCESS_HELPER, args);
        if (!helper.waitForStarted())
            return -1;
        // Running the loop, instead of blocking, lets this thread's listener answer the helper's
        // request.
        loop.exec();
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
            return -1;
        }
        if (pOutput)
            *pOutput = helper.readAllStandardOutput().trimmed();
        return helper.exitCode();
    }

    TempFolder m_tmp;
    ScopedEnv m_runtime;
    std::vector<Received> m_received;
};

const char* const kCaption = "背单词 Korvane";

TEST_F(CaptionIpc, AnotherProgramDeliversByCaption)
{
    CaptionListener listener;
    ASSERT_TRUE(listener.Start(kCaption, Recorder()));

    QByteArray output;
    EXPECT_EQ(RunHelper({"send", GbkToQString(kCaption), "33792", "7", "-30"}, &output), 0);
    EXPECT_EQ(output, "-23");
    EXPECT_EQ(m_received, (std::vector<Received> {{33792, 7, -30}}));

    EXPECT_EQ(RunHelper({"find", GbkToQString(kCaption)}), 0);
    // The caption is matched exactly.
    EXPECT_EQ(RunHelper({"find", GbkToQString("背单词 korvane")}), 1);
    // "背单词" is only a prefix of the caption, so nothing is delivered and the record stays at one
    // entry.
    EXPECT_EQ(RunHelper({"send", GbkToQString("背单词"), "1", "1", "1"}), 1);
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(CaptionIpc, CaptionWithoutListenerIsNotFound)
{
    EXPECT_FALSE(FindWindowByCaption("无此窗口"));
    LRESULT result = 99;
    // When no listener exists the call fails within the 500 timeout and leaves result at its
    // preset 99.
    EXPECT_FALSE(SendMessageToCaption("无此窗口", WM_USER, 0, 0, &result, 500));
    EXPECT_EQ(result, 99);

    CaptionListener listener;
    ASSERT_TRUE(listener.Start(kCaption, Recorder()));
    // After Stop the caption is no longer found and its socket file is gone.
    listener.Stop();
    EXPECT_FALSE(FindWindowByCaption(kCaption));
    EXPECT_FALSE(fs::exists(CaptionSocketPath(kCaption)));
}

TEST_F(CaptionIpc, OwnThreadIsCalledDirectly)
{
    // No event loop runs here: waiting on our own socket would never end.
    CaptionListener listener;
    ASSERT_TRUE(listener.Start(kCaption, Recorder()));
    LRESULT result = 0;
    EXPECT_TRUE(FindWindowByCaption(kCaption));
    // When the listener runs in the calling thread, the handler is called directly and returns 40
    // + 2 = 42.
    EXPECT_TRUE(SendMessageToCaption(kCaption, WM_APP + 3, 40, 2, &result));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(m_received, (std::vector<Received> {{WM_APP + 3, 40, 2}}));
}

TEST_F(CaptionIpc, OneListenerPerCaptionAndStaleSocketsReplaced)
{
    const std::string path = CaptionSocketPath(kCaption);
    ASSERT_FALSE(path.empty());
    // Left behind by a program that died.
    std::ofstream(path) << "stale";

    CaptionListener first;
    // Start replaces the plain stale file with a socket whose mode gives group and others no
    // access.
    ASSERT_TRUE(first.Start(kCaption, Recorder()));
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    CaptionListener second;
    // A second listener for a live caption is refused, while a different caption gets its own
    // path.
    EXPECT_FALSE(second.Start(kCaption, Recorder()));
    EXPECT_TRUE(second.Start("另一个窗口", Recorder()));
    EXPECT_NE(CaptionSocketPath("另一个窗口"), path);
}

TEST_F(CaptionIpc, MalformedRequestIsDroppedAndServiceGoesOn)
{
    CaptionListener listener;
    ASSERT_TRUE(listener.Start(kCaption, Recorder()));

    QLocalSocket intruder;
    intruder.connectToServer(QString::fromStdString(CaptionSocketPath(kCaption)));
    ASSERT_TRUE(intruder.waitForConnected(2000));
    // Twenty-four 'x' bytes are not a valid request; the listener is expected to drop the
    // connection without calling the handler, then still serve the helper (1 + 1 = 2).
    intruder.write(QByteArray(24, 'x'));
    intruder.flush();
    QEventLoop loop;
    QObject::connect(&intruder, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (intruder.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    EXPECT_EQ(intruder.state(), QLocalSocket::UnconnectedState);
    EXPECT_TRUE(m_received.empty());

    QByteArray output;
    EXPECT_EQ(RunHelper({"send", GbkToQString(kCaption), "1024", "1", "1"}, &output), 0);
    EXPECT_EQ(output, "2");
}

TEST_F(CaptionIpc, UnsafeRuntimeFolderIsNotUsed)
{
    // The runtime folder is opened to everyone only while the path is computed, and is then closed
    // again. The expected path then lies under /tmp/korvane-<uid>/.
    fs::permissions(m_tmp.Path(), fs::perms(0777));
    const std::string path = CaptionSocketPath(kCaption);
    fs::permissions(m_tmp.Path(), fs::perms(0700));
    EXPECT_EQ(path.rfind("/tmp/korvane-" + std::to_string(::getuid()) + "/", 0), 0u) << path;
}

}  // namespace
