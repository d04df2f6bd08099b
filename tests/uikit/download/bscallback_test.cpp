/*
 * Tests CBSCallback and ComputeDownloadProgressView. CBSCallback turns progress calls into
 * DownloadProgress records sent to an IDownloadNotify, and checks a CCancelEvent while doing so.
 * ComputeDownloadProgressView turns one record into progress-bar settings and a status line.
 * RecordingNotify keeps every notice in order, with nullopt standing for a null record, so the
 * tests can check both how many notices were sent and of which kind.
 */
#include "uikit/download/bscallback.h"
#include "uikit/download/cancelevent.h"
#include "uikit/download/downloadqueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class RecordingNotify : public IDownloadNotify {
public:
    void SendProgress(const DownloadProgress* p) override
    {
        // The pointed-to record is copied so the test can inspect it after the call returns.
        sent.push_back(p ? std::optional<DownloadProgress>(*p) : std::nullopt);
    }
    void PostDone() override { ++nDone; }

    std::vector<std::optional<DownloadProgress>> sent;
    int nDone = 0;
};

}  // namespace

TEST(DownloadBindCallback, StatusOutsideTheKnownRangeShowsQuestionMarks)
{
    struct Row {
        DWORD status;
        DWORD expected;
        const char* text;
    };
    const Row rows[] = {
        {0, 34, "???"},
        {1, 1, "查找资源..."},
        {5, 5, "正在下载..."},
        {33, 33, "Accept ranges"},
        {34, 34, "???"},
        {200, 34, "???"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        RecordingNotify notify;
        CCancelEvent cancel;
        CBSCallback callback(&notify, &cancel);
        EXPECT_TRUE(callback.OnProgress(0, 0, row.status));
        ASSERT_EQ(notify.sent.size(), 1u);
        ASSERT_TRUE(notify.sent[0]);
        EXPECT_EQ(notify.sent[0]->ulStatusCode, row.expected);
        EXPECT_EQ(ComputeDownloadProgressView(*notify.sent[0], FALSE, true).strStatus, row.text);
    }
}

TEST(DownloadBindCallback, CancelIsReportedOnceAfterTheProgressAndResetsTheEvent)
{
    RecordingNotify notify;
    CCancelEvent cancel;
    CBSCallback callback(&notify, &cancel);
    cancel.Set();
    // With the event already set, OnProgress returns false after sending the progress record and
    // then a null notice.
    EXPECT_FALSE(callback.OnProgress(10, 100, 5));
    ASSERT_EQ(notify.sent.size(), 2u);
    EXPECT_TRUE(notify.sent[0]);
    EXPECT_FALSE(notify.sent[1]) << "the abort notice carries no record";
    // The event is auto-reset: the next test finds it clear.
    EXPECT_TRUE(callback.PollCancel());
    EXPECT_EQ(notify.sent.size(), 2u);
}

TEST(DownloadProgressView, BarAndStatusLine)
{
    struct Row {
        const char* name;
        DWORD progress, max, status;
        BOOL unzip;
        bool hasBar;
        bool setsBar;
        int range, pos;
        const char* text;
    };
    // Both bar rows fit a range of max / 1024 + 1 (3,000,000 gives 2929 + 1 = 2930, 2048 gives 3).
    // The position is progress / 1024 (1464), set to the range on the last report (status 6). The
    // sizes in the status line are in mebibytes: 1,500,000 / 1,048,576 ≈ 1.43.
    const Row rows[] = {
        {"half of 3,000,000 bytes", 1500000, 3000000, 5, FALSE, true, true, 2930, 1464, "正在下载(已下载1.43M/共2.86M)"},
        {"last report of a file", 3000000, 3000000, 6, FALSE, true, true, 2930, 2930, ""},
        {"last report of a package", 2048, 2048, 6, TRUE, true, true, 3, 3, "下载完成，正在解压缩..."},
        {"nothing received yet", 0, 3000000, 2, FALSE, true, false, 0, 0, "连接..."},
        {"no progress bar", 1500000, 3000000, 5, FALSE, false, false, 0, 0, "正在下载..."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DownloadProgress progress{row.progress, row.max, row.status, nullptr};
        const auto view = ComputeDownloadProgressView(progress, row.unzip, row.hasBar);
        EXPECT_EQ(view.bSetBar, row.setsBar);
        if (row.setsBar) {
            EXPECT_EQ(view.nRangeMax, row.range);
            EXPECT_EQ(view.nPos, row.pos);
        }
        EXPECT_EQ(view.strStatus, row.text);
    }
}
