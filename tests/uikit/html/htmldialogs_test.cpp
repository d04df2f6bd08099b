/*
 * Tests the HTML download dialog and the mini dialog by their visible behaviour. After
 * OnInitDialog, ProbeDownloadDlg wraps the dialog's status callback so that each status text is
 * logged beside what the page's INFO element holds just after it was written. The download test
 * serves two files from a local HTTP server and checks the saved contents, the logged pairs and
 * the IDOK result. The mini-dialog tests point the skin's main window at a logging owner to see
 * where keys go, and compare the painted centre pixel with the page colour.
 */
#include "htmltest_support.h"

#include "support/httpserver.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "uikit/html/downloaddlg.h"
#include "uikit/html/minidialog.h"
#include "uikit/skin/skinsettings.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads what the dialog shows at the moments that matter.
class ProbeDownloadDlg : public CDownloadDlg {
public:
    // Starts true, so the check after DoModal passes only if OnInitDialog really ran and found no
    // download in progress.
    bool bDownloadingAtInit = true;
    std::vector<std::pair<std::string, std::string>> written;  // status text, text the page then showed

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CDownloadDlg::OnInitDialog();
        bDownloadingAtInit = IsDownloading();
        // The original callback is copied first and captured by value, because calling
        // m_statusLine inside the lambda would re-enter the wrapper itself.
        auto show = m_statusLine;
        m_statusLine = [this, show](const std::string& strText) {
            show(strText);
            std::string strShown;
            // Read right after the original callback wrote, so each pair compares the text sent
            // with the text the page shows.
            m_html.GetElementText("INFO", strShown);
            written.emplace_back(strText, strShown);
        };
        return bResult;
    }
};

TEST(HtmlDownloadDlg, DownloadsStartOnceTheStatusPageHasLoadedAndTheDialogEndsWithOK)
{
    MessageBoxLog boxes;
    TestHttpServer server;
    server.ServeFile("/a.txt", "first file");
    server.ServeFile("/b.txt", "second file");
    TempFolder target;

    ProbeDownloadDlg dlg;
    dlg.AddDownload(server.Url("/a.txt"), target.Gbk("a.txt"), FALSE);
    dlg.AddDownload(server.Url("/b.txt"), target.Gbk("b.txt"), FALSE);
    // A dialog that never finishes fails the test instead of hanging it.
    QTimer::singleShot(30000, &dlg, [&] { dlg.EndDialog(IDABORT); });
    EXPECT_EQ(dlg.DoModal(), IDOK);

    // Downloads must not have begun inside OnInitDialog; they wait for the status page to load.
    EXPECT_FALSE(dlg.bDownloadingAtInit);
    std::string strBody;
    EXPECT_TRUE(ReadWholeFile(target.Gbk("a.txt"), strBody));
    EXPECT_EQ(strBody, "first file");
    EXPECT_TRUE(ReadWholeFile(target.Gbk("b.txt"), strBody));
    EXPECT_EQ(strBody, "second file");
    // The page's element is "info", the dialog writes "Info": found all the same.
    ASSERT_FALSE(dlg.written.empty());
    bool bSomeText = false;
    for (const auto& [strText, strShown] : dlg.written) {
        EXPECT_EQ(strShown, strText);
        bSomeText = bSomeText || !strText.empty();
    }
    EXPECT_TRUE(bSomeText);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(HtmlMiniDialog, EnterDoesNothingAndF1GoesToTheMainWindow)
{
    TestOwner mainWnd;
    std::vector<std::pair<WPARAM, LPARAM>> keys;
    mainWnd.OnMessagePublic(WM_KEYDOWN, [&](WPARAM w, LPARAM l) -> LRESULT {
        keys.emplace_back(w, l);
        return 0;
    });
    // Sends forwarded keys to the test owner; reset at the end so later tests do not post to a
    // destroyed window.
    GetSkinSettings().hMainWnd = mainWnd.GetSafeHwnd();

    CMiniDialog mini;
    mini.Create();
    MSG enter{mini.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001};
    // TRUE means the dialog consumed Enter.
    EXPECT_TRUE(mini.PreTranslateMessage(&enter));
    MSG f1{mini.GetSafeHwnd(), WM_KEYDOWN, VK_F1, 0x003B0001};
    mini.PreTranslateMessage(&f1);
    // Posted, not sent: it arrives once the event loop runs.
    EXPECT_TRUE(keys.empty());
    ASSERT_TRUE(WaitUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, (std::vector<std::pair<WPARAM, LPARAM>>{{VK_F1, 0x003B0001}}));
    GetSkinSettings().hMainWnd = 0;
}

TEST(HtmlMiniDialog, PaintsThePageColour)
{
    CMiniDialog mini;
    mini.Create();
    // The centre pixel is compared with crPageBK split into its red, green and blue parts.
    const QImage image = mini.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const COLORREF page = GetSkinSettings().crPageBK;
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2),
              QColor(GetRValue(page), GetGValue(page), GetBValue(page)));
}

}  // namespace
