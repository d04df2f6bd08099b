/*
 * Tests CDownloadDialog end to end against a local TestHttpServer. The fixture registers the
 * download routes, serves a valid stored zip and a file that is not a zip, and records the text of
 * every message box while answering IDOK. TestDownloadDialog builds the dialog from a one-control
 * template, captures each status line, and counts OnDownloadFinished, ending the dialog with IDOK
 * there. Tests queue items with AddDownload, whose last argument 1 marks a package to unpack into
 * the target folder. They then call StartNextDownload and pump events until the dialog has ended
 * and its worker has stopped.
 */
#include "uikit/download/downloaddialog.h"

#include "downloadroutes.h"
#include "support/httpserver.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "ziparchive.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int IDC_PROGRESS = 1014;

DlgTemplate ProgressTemplate()
{
    DlgTemplate t;
    t.strCaption = "下载";
    t.cx = 242;
    t.cy = 54;
    t.controls = {{DlgCtrlKind::Progress, IDC_PROGRESS, {6, 33, 233, 12}, "", 0, ""}};
    return t;
}

class TestDownloadDialog : public CDownloadDialog {
public:
    TestDownloadDialog() : CDownloadDialog(ProgressTemplate())
    {
        Create();
        // The dialog drives whichever control m_pProgress points at, so it must be the template's
        // progress bar.
        m_pProgress = FindDlgItem(this, IDC_PROGRESS);
        m_statusLine = [this](const std::string& s) { statuses.push_back(s); };
    }
    void OnDownloadFinished() override
    {
        ++nFinished;
        EndDialog(IDOK);
    }
    void SetShowFailure(BOOL b) { m_bShowFailure = b; }
    QProgressBar* Bar() const { return qobject_cast<QProgressBar*>(m_pProgress.data()); }
    // Runs until the dialog has ended one way or the other.
    void RunUntilEnded()
    {
        // A result of 0 means the dialog has not ended yet.
        while (GetResult() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Let a worker that is still stopping post its last notice.
        while (IsDownloading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::vector<std::string> statuses;
    int nFinished = 0;
};

std::string Read(const std::string& path)
{
    std::string bytes;
    // "<missing>" cannot equal any expected content, so a file that was never written fails the
    // comparison.
    return ReadWholeFile(path, bytes) ? bytes : "<missing>";
}

class DownloadDialog : public ::testing::Test {
protected:
    DownloadDialog()
        : answerer([this](const MessageBoxRequest& r) {
              boxes.push_back(r.strText);
              return IDOK;
          })
    {
        AddDownloadRoutes(server);
        server.ServeFile("/pack.zip", MakeStoredZip({{"lesson/a.txt", "first"}, {"b.txt", "second"}}));
        server.ServeFile("/broken.zip", "this is not a zip archive");
    }

    TestHttpServer server;
    TempFolder folder;
    std::vector<std::string> boxes;
    ScopedMessageBoxAnswerer answerer;
};

}  // namespace

TEST_F(DownloadDialog, FilesAndPackagesArriveAndTheBarEndsFull)
{
    TestDownloadDialog dlg;
    dlg.AddDownload(server.Url("/big.bin"), folder.Gbk("big.bin"), 0);
    dlg.AddDownload(server.Url("/pack.zip"), folder.Gbk("unpacked"), 1);
    dlg.AddDownload(server.Url("/broken.zip"), folder.Gbk("broken"), 1);
    dlg.StartNextDownload();
    dlg.RunUntilEnded();
    QCoreApplication::processEvents();

    // The third item fails to unpack, yet the queue still finishes once, and only that item is
    // marked as not downloaded.
    EXPECT_EQ(dlg.nFinished, 1);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(Read(folder.Gbk("big.bin")), PatternBody(300000));
    EXPECT_EQ(Read(folder.Gbk("unpacked/lesson/a.txt")), "first");
    EXPECT_EQ(Read(folder.Gbk("unpacked/b.txt")), "second");
    EXPECT_TRUE(dlg.IsItemDownloaded(0));
    EXPECT_TRUE(dlg.IsItemDownloaded(1));
    EXPECT_FALSE(dlg.IsItemDownloaded(2)) << "a package that cannot be unpacked is not done";
    ASSERT_FALSE(dlg.statuses.empty());
    EXPECT_EQ(dlg.statuses.front(), "查找资源...");
    ASSERT_NE(dlg.Bar(), nullptr);
    EXPECT_EQ(dlg.Bar()->value(), dlg.Bar()->maximum());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DownloadDialog, EscapeStopsTheDownloadThenCloses)
{
    TestDownloadDialog dlg;
    dlg.SetShowFailure(TRUE);
    dlg.show();
    dlg.AddDownload(server.Url("/slow"), folder.Gbk("slow.bin"), 0);
    dlg.StartNextDownload();
    // Three status lines mean the slow download is under way before Escape is pressed.
    while (dlg.statuses.size() < 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.GetResult(), 0) << "the dialog waits for the worker";
    dlg.RunUntilEnded();
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    EXPECT_EQ(dlg.nFinished, 0);
    EXPECT_TRUE(boxes.empty()) << "the user's cancel is not a failure";
    // A download stopped by the user leaves no file at its target.
    EXPECT_EQ(Read(folder.Gbk("slow.bin")), "<missing>");
}

TEST_F(DownloadDialog, AbortWithoutTheUserShowsTheFailureOnce)
{
    TestDownloadDialog dlg;
    dlg.SetShowFailure(TRUE);
    dlg.AddDownload(server.Url("/slow"), folder.Gbk("slow.bin"), 0);
    dlg.AddDownload(server.Url("/a.txt"), folder.Gbk("a.txt"), 0);
    dlg.StartNextDownload();
    while (dlg.statuses.size() < 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dlg.StartNextDownload();  // a second start while one runs stops it
    dlg.RunUntilEnded();
    // The stopped download shows exactly one failure box, then the queue goes on: a.txt still
    // arrives and the queue finishes.
    EXPECT_EQ(boxes, std::vector<std::string>{"无法同步数据，请确定您是否连接了互联网!"});
    EXPECT_EQ(dlg.nFinished, 1);
    EXPECT_EQ(Read(folder.Gbk("a.txt")), "alpha");
}
