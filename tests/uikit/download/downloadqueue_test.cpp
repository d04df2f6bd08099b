/*
 * Drives a CDownloadQueue subclass against a loopback HTTP server and checks the order of its
 * items, which files land in a temporary folder, and which dialog calls it makes. RecordingQueue
 * overrides the dialog hooks to log "failure", "closed" and "finished". It can also cancel or
 * restart the queue from the first mid-transfer progress report. Each test adds items, calls
 * StartNextDownload, then pumps the Qt event loop in RunUntilStopped. That loop ends only when
 * CloseAfterCancel or OnDownloadFinished sets bStopped, so a run must end in one of those two
 * hooks.
 */
#include "uikit/download/downloadqueue.h"

#include "downloadroutes.h"
#include "support/httpserver.h"
#include "platform/fileio.h"
#include "platform/window.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the queue asks its dialog to do.
class RecordingQueue : public CDownloadQueue {
public:
    using CDownloadQueue::m_bShowFailure;
    using CDownloadQueue::m_nIndex;

    // Chooses what ShowDownloadProgress does on the first report that carries data.
    enum class OnData { Nothing, UserCancel, RestartQueue };

    bool HasProgressBar() const override { return true; }
    void ShowDownloadProgress(const DownloadProgressView& view) override
    {
        // Only a report whose bar position lies strictly between 0 and nRangeMax counts as data.
        // This makes the cancel or restart happen while bytes are still arriving, never at the
        // very start or end of a transfer.
        if (!view.bSetBar || view.nPos == 0 || view.nPos == view.nRangeMax)
            return;
        bDataSeen = true;
        if (onData == OnData::UserCancel)
            CancelDownload();
        else if (onData == OnData::RestartQueue)
            StartNextDownload();
        // Cleared after the first data report, so later reports of the same run cannot cancel or
        // restart a second time.
        onData = OnData::Nothing;
    }
    void ShowDownloadFailure() override { events.push_back("failure"); }
    // Counts deliveries before passing them on, so the deferral test can tell whether any notice
    // got through while messages were held back.
    void DeliverProgress(const DownloadProgress* p) override
    {
        ++nDelivered;
        CDownloadQueue::DeliverProgress(p);
    }
    // Both end-of-run hooks set bStopped, which is the only thing that ends RunUntilStopped. The
    // tests expect exactly one of them per run.
    void CloseAfterCancel() override
    {
        events.push_back("closed");
        bStopped = true;
    }
    void OnDownloadFinished() override
    {
        events.push_back("finished");
        bStopped = true;
    }

    // bStopped is cleared first so that a flag left by the previous run cannot end this one at
    // once. There is no timeout: a run that neither closes nor finishes keeps the test waiting.
    void RunUntilStopped()
    {
        bStopped = false;
        while (!bStopped)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::vector<std::string> events;
    OnData onData = OnData::Nothing;
    bool bStopped = false;
    bool bDataSeen = false;
    int nDelivered = 0;
};

using Events = std::vector<std::string>;

class DownloadQueue : public ::testing::Test {
protected:
    // Every test's server gets the same routes from downloadroutes.h.
    DownloadQueue() { AddDownloadRoutes(server); }

    void Add(const std::string& path, const std::string& name)
    {
        // Each item fetches a path from the fixture's server into a file in the temporary folder,
        // given as a GBK-encoded path.
        queue.AddDownload(server.Url(path), folder.Gbk(name), 0);
    }
    std::string Read(const std::string& name)
    {
        std::string bytes;
        // Returns the marker "<missing>" when the file cannot be read, so absence and content are
        // checked with the same EXPECT_EQ.
        return ReadWholeFile(folder.Gbk(name), bytes) ? bytes : "<missing>";
    }

    TestHttpServer server;
    TempFolder folder;
    RecordingQueue queue;
};

}  // namespace

TEST_F(DownloadQueue, ItemsRunInOrderAndFinishOnce)
{
    Add("/a.txt", "a.txt");
    Add("/missing", "m.txt");
    Add("/b.bin", "b.bin");
    queue.StartNextDownload();
    EXPECT_TRUE(queue.IsDownloading());
    queue.RunUntilStopped();

    // Three items but one "finished": the failing /missing item in the middle does not stop the
    // run, and it adds no "failure" because this test leaves m_bShowFailure as it is. m_nIndex is
    // back at 0 once the run ends.
    EXPECT_EQ(queue.events, Events{"finished"});
    EXPECT_EQ(queue.m_nIndex, 0);
    EXPECT_FALSE(queue.IsDownloading());
    EXPECT_EQ(Read("a.txt"), "alpha");
    EXPECT_EQ(Read("m.txt"), "<missing>");
    EXPECT_EQ(Read("b.bin"), PatternBody(5000));
    EXPECT_TRUE(queue.IsItemDownloaded(0));
    EXPECT_FALSE(queue.IsItemDownloaded(1)) << "a failed item never counts as done";
    EXPECT_TRUE(queue.IsItemDownloaded(2));
}

TEST_F(DownloadQueue, AddingAfterAFinishedRunAppendsAndRestartsFromTheFirstItem)
{
    Add("/a.txt", "a.txt");
    queue.StartNextDownload();
    queue.RunUntilStopped();
    // The first file is deleted so that its reappearance proves the second run started again at
    // item 0, not only at the appended b.bin.
    ASSERT_TRUE(std::filesystem::remove(folder.Path() / "a.txt"));

    Add("/b.bin", "b.bin");
    queue.StartNextDownload();
    queue.RunUntilStopped();
    EXPECT_EQ(queue.events, (Events{"finished", "finished"}));
    EXPECT_EQ(Read("a.txt"), "alpha");
    EXPECT_EQ(Read("b.bin"), PatternBody(5000));
}

TEST_F(DownloadQueue, UserCancelClosesWithoutFailureNoticeOrFile)
{
    // Failure notices are switched on so the test shows that a user cancel still produces none.
    queue.m_bShowFailure = TRUE;
    Add("/slow", "slow.bin");
    Add("/a.txt", "a.txt");
    // The first data report from /slow, which would otherwise keep streaming, triggers
    // CancelDownload. The queue must then close without trying a.txt and without leaving a partial
    // slow.bin.
    queue.onData = RecordingQueue::OnData::UserCancel;
    queue.StartNextDownload();
    queue.RunUntilStopped();

    EXPECT_EQ(queue.events, Events{"closed"});
    EXPECT_EQ(Read("slow.bin"), "<missing>");
    EXPECT_EQ(Read("a.txt"), "<missing>");
    EXPECT_FALSE(queue.IsItemDownloaded(0));
}

TEST_F(DownloadQueue, AbortedItemIsNeitherSkippedPastNorFinishedTwice)
{
    queue.m_bShowFailure = TRUE;
    Add("/slow", "slow.bin");
    Add("/a.txt", "a.txt");
    // A second start while the worker runs only signals the cancel event.
    queue.onData = RecordingQueue::OnData::RestartQueue;
    queue.StartNextDownload();
    queue.RunUntilStopped();

    // The aborted /slow item yields one failure notice; the queue then runs a.txt rather than
    // skipping past it, and finishes only once.
    EXPECT_EQ(queue.events, (Events{"failure", "finished"}));
    EXPECT_FALSE(queue.IsItemDownloaded(0));
    EXPECT_TRUE(queue.IsItemDownloaded(1));
    EXPECT_EQ(Read("a.txt"), "alpha");
    EXPECT_EQ(Read("slow.bin"), "<missing>");
}

TEST_F(DownloadQueue, InvalidOrEmptyAddressStartsNothing)
{
    // An empty address and non-HTTP schemes must all be refused before any worker starts, so
    // IsDownloading stays false and m_nIndex does not advance.
    const char* urls[] = {"", "ftp://127.0.0.1/a.txt", "file:///etc/hostname"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        // A fresh queue per address, so nothing left by one row can affect the next.
        RecordingQueue q;
        q.AddDownload(url, folder.Gbk("x"), 0);
        q.StartNextDownload();
        EXPECT_FALSE(q.IsDownloading());
        EXPECT_EQ(q.m_nIndex, 0);
    }
}

TEST_F(DownloadQueue, DestroyingWhileRunningStopsTheWorker)
{
    {
        // The queue lives only inside this block. The loop waits for real data first, so the
        // destructor runs while the worker is mid-transfer.
        RecordingQueue q;
        q.AddDownload(server.Url("/slow"), folder.Gbk("slow.bin"), 0);
        q.StartNextDownload();
        while (!q.bDataSeen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Destroying the queue mid-transfer leaves no file, the same outcome as a cancel.
    EXPECT_EQ(Read("slow.bin"), "<missing>");
    // Notices still queued for the destroyed queue are dropped.
    QCoreApplication::processEvents();
}

TEST_F(DownloadQueue, NoticesWaitWhileMessagesAreHeldBack)
{
    Add("/a.txt", "a.txt");
    {
        // While hold exists, no notice may reach DeliverProgress, even though the event loop runs
        // for up to 20 rounds of 10 ms each.
        MessageDeferral hold;
        queue.StartNextDownload();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(queue.nDelivered, 0);
    }
    // Once the deferral ends, the held notices flow and the run completes normally.
    queue.RunUntilStopped();
    EXPECT_GT(queue.nDelivered, 0);
    EXPECT_EQ(queue.events, Events{"finished"});
    EXPECT_EQ(Read("a.txt"), "alpha");
}
