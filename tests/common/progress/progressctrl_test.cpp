/*
 * Checks that the progress poster lets a worker thread drive a QProgressBar only through queued
 * messages. The worker runs zip extraction or wave joining to completion, and the bar keeps its
 * old value until QCoreApplication::processEvents drains the queue on the test thread. After that,
 * the bar shows the range and steps the worker posted. MakeZip writes a zip with a known entry
 * count through minizip.
 */
#include "common/progress/progressctrlposter.h"
#include "common/audio/wavejoin.h"
#include "common/zip/zipextractor.h"

#include "common/audio/wavebytes.h"
#include "platform/fileio.h"
#include "platform/window.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <thread>

namespace {

void MakeZip(const std::filesystem::path& path, int nEntries)
{
    // Each entry holds its own name, deflated at level 6. Any minizip failure returns from this
    // helper through its ASSERT.
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (int i = 0; i < nEntries; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, name.data(), unsigned(name.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

}  // namespace

// The worker never touches the bar: its posts arrive once the user-interface
// thread runs its queue, after the worker has finished.
TEST(ZipProgressCtrl, WorkerDrivesTheBarThroughPostedMessages)
{
    TempFolder tmp;
    MakeZip(tmp.Path() / "p.zip", 5);
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(50);
    CProgressCtrlPoster poster(GetWidgetHandle(&bar));
    BOOL bOk = FALSE;
    std::thread worker([&] { bOk = CZipExtractor().ExtractAll(tmp.Gbk("p.zip"), tmp.Gbk("out"), &poster); });
    worker.join();
    EXPECT_TRUE(bOk);
    // Checked before the queue runs: the 50 shows nothing has reached the bar yet.
    EXPECT_EQ(bar.value(), 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.minimum(), 0);
    // Five entries: the range becomes 0..5 and the value ends at 5.
    EXPECT_EQ(bar.maximum(), 5);
    EXPECT_EQ(bar.value(), 5);
}

TEST(WaveJoinProgressCtrl, EachFileStepsTheBarOnce)
{
    TempFolder tmp;
    // One tiny 16-bit PCM wave of three samples, saved three times, so each input file is
    // identical.
    const std::string wav = wavebytes::Wave({}, wavebytes::Pcm16({1, 2, 3}));
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        wavebytes::Save(tmp.Path() / (std::to_string(i) + ".wav"), wav);
        files.push_back(tmp.Gbk(std::to_string(i) + ".wav"));
    }
    QProgressBar bar;
    bar.setRange(0, 10);
    bar.setValue(4);
    CProgressCtrlPoster poster(GetWidgetHandle(&bar));
    BOOL bOk = FALSE;
    std::thread worker([&] { bOk = JoinWaveFiles(files, tmp.Gbk("out.wav"), &poster); });
    worker.join();
    EXPECT_TRUE(bOk);
    QCoreApplication::processEvents();
    // Starting from 4, three files step once each: 4 + 3 = 7.
    EXPECT_EQ(bar.value(), 7);
}
