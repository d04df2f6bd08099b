#include "words/bookchooser/selectbookdlg.h"

#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "support/httpserver.h"
#include "uikit/navigation/treectrlex.h"
#include "words/bookchooser/choosertesting.h"
#include "words/bookchooser/selectlessonpage.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A package as the web site would serve it; names are UTF-8.
std::string MakePackage(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zf, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        EXPECT_EQ(zipOpenNewFileInZip4(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                       -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 20, 0x800),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zf, data.data(), unsigned(data.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    EXPECT_EQ(zipClose(zf, nullptr), ZIP_OK);
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(FromDiskPath(path), bytes));
    return bytes;
}

std::string FileText(const fs::path& path)
{
    std::string bytes;
    return ReadWholeFile(FromDiskPath(path), bytes) ? bytes : std::string();
}

}  // namespace

TEST(SelectBookUpdate, PackageUnpacksIntoWordAndNeverOutsideOrOverOwnBooks)
{
    ChooserFolder folder;
    folder.WriteCatalogue({{"分级词汇", {{"", "入门词汇"}}}});
    folder.WriteBook("分级词汇", "入门词汇", {{"第1课", 5}}, "a");
    folder.WriteBook("自定义教材", "我的书", {{"第一课", 6}}, "i");
    const fs::path word = folder.Folder().Path() / "Word";
    const fs::path own = word / GbkToUtf8("自定义教材") / GbkToUtf8("我的书.wls");
    const std::string strOwnBefore = FileText(own);

    // The new catalogue and book come from a second folder written the same way.
    ChooserFolder source;
    source.WriteBook("分级词汇", "新书", {{"U1", 4}}, "n");
    const std::string strNewBook = FileText(source.Folder().Path() / "Word" / GbkToUtf8("分级词汇") / GbkToUtf8("新书.wls"));
    SetAppFolder(folder.App());
    TempFolder packageFolder;
    const std::string package = MakePackage(
        packageFolder.Path() / "books.zip",
        {{"WordList.xml", ChooserFolder::CatalogueText({{"分级词汇", {{"", "入门词汇"}, {"", "新书"}}}})},
         {GbkToUtf8("分级词汇/新书.wls"), strNewBook},
         {"../escaped.txt", "outside"},
         {GbkToUtf8("自定义教材/我的书.wls"), "overwritten"}});
    TestHttpServer server;
    server.ServeFile("/WordBooks.zip", package);

    std::vector<MessageBoxRequest> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    CSelectBookDlg dlg(folder.Context(), nullptr);
    dlg.m_strPackageUrl = server.Url("/WordBooks.zip");
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return dlg.LessonPage()->IsPageReady(); }));
    CTreeCtrlEx& tree = *dlg.LessonPage()->GetTree();
    EXPECT_EQ(tree.FindItemByPath("分级词汇", "新书"), nullptr);

    // A download that never ends fails the test instead of hanging it.
    QTimer::singleShot(60000, &dlg, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pDialog = dynamic_cast<Dialog*>(pWidget); pDialog && pDialog->IsModalRunning())
                pDialog->EndDialog(IDABORT);
    });
    dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_UPDATE_BOOKS, 0);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "更新成功!");
    EXPECT_NE(tree.FindItemByPath("分级词汇", "新书"), nullptr);
    EXPECT_NE(tree.FindItemByPath("自定义教材", "我的书"), nullptr);
    EXPECT_EQ(FileText(word / GbkToUtf8("分级词汇") / GbkToUtf8("新书.wls")), strNewBook);
    // The "../" entry was skipped and the learner's book kept.
    EXPECT_FALSE(fs::exists(folder.Folder().Path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(folder.Folder().Path().parent_path() / "escaped.txt"));
    EXPECT_EQ(FileText(own), strOwnBefore);
}

TEST(SelectBookUpdate, FailedDownloadLeavesTreeAndCatalogue)
{
    ChooserFolder folder;
    folder.WriteCatalogue({{"分级词汇", {{"", "入门词汇"}}}});
    folder.WriteBook("分级词汇", "入门词汇", {{"第1课", 5}}, "a");
    const std::string strCatalogue = FileText(folder.Folder().Path() / "Word" / "WordList.xml");
    TestHttpServer server;
    server.Handle("/WordBooks.zip", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(404, "Not Found", "", "missing"));
    });
    std::vector<MessageBoxRequest> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    CSelectBookDlg dlg(folder.Context(), nullptr);
    dlg.m_strPackageUrl = server.Url("/WordBooks.zip");
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return dlg.LessonPage()->IsPageReady(); }));
    QTimer::singleShot(60000, &dlg, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pDialog = dynamic_cast<Dialog*>(pWidget); pDialog && pDialog->IsModalRunning())
                pDialog->EndDialog(IDABORT);
    });
    dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_UPDATE_BOOKS, 0);
    // A download dialog ends with OK after a failed download too; no success is told.
    for (const MessageBoxRequest& box : boxes)
        EXPECT_NE(box.strText, "更新成功!");
    EXPECT_EQ(FileText(folder.Folder().Path() / "Word" / "WordList.xml"), strCatalogue);
    EXPECT_NE(dlg.LessonPage()->GetTree()->FindItemByPath("分级词汇", "入门词汇"), nullptr);
}
