/*
 * Tests CUrlDownloader in two parts: the static IsValidUrl address filter, and DownloadToFile run
 * against the loopback routes. DownloadToFile goes through a CBSCallback that joins a
 * CountingNotify and a CCancelEvent. CountingNotify keeps the last progress report, counts null
 * reports as aborts, and can set the cancel event on the first report with data. Each case checks
 * the DownloadOutcome result and what is left in the temporary folder, counting directory entries
 * to show that no temporary file survives.
 */
#include "uikit/download/urldownloader.h"

#include "downloadroutes.h"
#include "support/httpserver.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "uikit/download/bscallback.h"
#include "uikit/download/cancelevent.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CountingNotify : public IDownloadNotify {
public:
    void SendProgress(const DownloadProgress* p) override
    {
        // A null report counts as an abort and is not stored in last.
        if (!p) {
            ++nAborts;
            return;
        }
        last = *p;
        // Setting the cancel event from inside the callback is how the cancel test stops a
        // transfer once bytes have started to flow.
        if (p->ulProgress > 0 && pCancelOnData)
            pCancelOnData->Set();
    }
    void PostDone() override {}

    DownloadProgress last{};
    int nAborts = 0;
    CCancelEvent* pCancelOnData = nullptr;
};

// Counts the folder's direct entries, files and subfolders alike, without recursing.
size_t CountEntries(const std::filesystem::path& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

}  // namespace

TEST(DownloadUrl, OnlyHttpAndHttpsAddressesAreValid)
{
    struct Row {
        const char* url;
        bool valid;
    };
    // Only http and https, in any letter case and with a host, are accepted. Other schemes, a
    // missing scheme or host, a space and an embedded line break are all refused; a non-ASCII path
    // is still accepted.
    const Row rows[] = {
        {"http://example.com/a.zip", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://127.0.0.1:8080/path?q=1", true},
        {"http://example.com/词典.zip", true},
        {"ftp://example.com/a.zip", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com/a.zip", false},
        {"http://", false},
        {"http://exa mple.com/", false},
        {"http://example.com/\r\nX: y", false},
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(CUrlDownloader::IsValidUrl(row.url), row.valid);
    }
}

class DownloadToFile : public ::testing::Test {
protected:
    DownloadToFile() { AddDownloadRoutes(server); }

    DownloadOutcome Fetch(const std::string& path, const std::string& target)
    {
        // A new callback per fetch, while notify and cancel live for the whole test, so
        // notify.last holds the latest report.
        CBSCallback callback(&notify, &cancel);
        return CUrlDownloader::DownloadToFile(server.Url(path), folder.Gbk(target), callback);
    }

    TestHttpServer server;
    TempFolder folder;
    CountingNotify notify;
    CCancelEvent cancel;
};

TEST_F(DownloadToFile, CompleteAnswersArePutInPlace)
{
    struct Row {
        const char* path;
        std::string body;
    };
    const Row rows[] = {
        {"/a.txt", "alpha"},
        {"/big.bin", PatternBody(300000)},
        {"/redirect", "alpha"},
        {"/nolength", PatternBody(3000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // Every row writes the same file in the sub folder, which does not exist before the first
        // row, and the file is replaced each time.
        const auto outcome = Fetch(row.path, "sub/out.dat");
        EXPECT_EQ(outcome.result, DownloadResult::Ok) << outcome.strError;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(folder.Gbk("sub/out.dat"), bytes));
        EXPECT_EQ(bytes, row.body);
        // The closing report shows the whole size as both progress and maximum.
        EXPECT_EQ(notify.last.ulStatusCode, BINDSTATUS_ENDDOWNLOADDATA);
        EXPECT_EQ(notify.last.ulProgress, row.body.size());
        EXPECT_EQ(notify.last.ulProgressMax, row.body.size());
        EXPECT_EQ(CountEntries(folder.Path() / "sub"), 1u) << "no temporary file is left";
    }
}

TEST_F(DownloadToFile, FailuresLeaveTheTargetAsItWas)
{
    struct Row {
        const char* path;
        DownloadResult result;
    };
    const Row rows[] = {
        {"/missing", DownloadResult::HttpError},
        {"/loop", DownloadResult::RedirectLoop},
        {"/to-ftp", DownloadResult::InvalidUrl},
        {"/drop", DownloadResult::Truncated},
        {"/longer", DownloadResult::TooLarge},
    };
    // An existing target with known content shows that a failed download neither replaces nor
    // removes it.
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("out.dat"), "old content"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const auto outcome = Fetch(row.path, "out.dat");
        EXPECT_EQ(outcome.result, row.result) << outcome.strError;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(folder.Gbk("out.dat"), bytes));
        EXPECT_EQ(bytes, "old content");
        // After each row only out.dat remains in the folder.
        EXPECT_EQ(CountEntries(folder.Path()), 1u) << "no temporary file is left";
    }
    // None of these failures sends a null report; nAborts rises only in the cancel case.
    EXPECT_EQ(notify.nAborts, 0);
}

TEST_F(DownloadToFile, NotFoundReportsTheStatus)
{
    EXPECT_EQ(Fetch("/missing", "out.dat").nHttpStatus, 404);
    EXPECT_FALSE(FileExists(folder.Gbk("out.dat")));
}

TEST_F(DownloadToFile, ClosedPortIsANetworkError)
{
    // A server is created and destroyed only to obtain a port number that nothing listens on any
    // more.
    int port = 0;
    {
        TestHttpServer closed;
        port = closed.Port();
    }
    CBSCallback callback(&notify, &cancel);
    const auto outcome = CUrlDownloader::DownloadToFile("http://127.0.0.1:" + std::to_string(port) + "/a.txt",
                                                        folder.Gbk("out.dat"), callback);
    EXPECT_EQ(outcome.result, DownloadResult::NetworkError);
    // A refused connection creates nothing at all in the folder.
    EXPECT_EQ(CountEntries(folder.Path()), 0u);
}

TEST_F(DownloadToFile, CancelStopsMidwayAndKeepsNothing)
{
    // The first report with data sets the cancel event, so /slow ends as Cancelled with exactly
    // one null report and no file left behind.
    notify.pCancelOnData = &cancel;
    const auto outcome = Fetch("/slow", "out.dat");
    EXPECT_EQ(outcome.result, DownloadResult::Cancelled);
    EXPECT_EQ(notify.nAborts, 1);
    EXPECT_EQ(CountEntries(folder.Path()), 0u);
}
