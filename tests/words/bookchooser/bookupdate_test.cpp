/*
 * Tests the chooser's update button, which downloads a zip of word books from a local HTTP server
 * and unpacks it into the Word folder. On success the new catalogue's books appear in the tree and
 * one box reports success. Entries that would escape the folder are skipped, and the learner's own
 * books are never overwritten. Each kind of failure shows one stop-icon box with its Chinese
 * reason and leaves the files and the tree exactly as they were. The helpers build the package,
 * snapshot files and tree text, and end any modal dialog left open after a minute.
 */
#include "words/bookchooser/selectbookdlg.h"

#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "support/httpserver.h"
#include "uikit/navigation/treectrlex.h"
#include "words/bookchooser/choosertesting.h"
#include "words/bookchooser/selectlessonpage.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A package as the web site would serve it; names are UTF-8.
std::string MakePackage(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Each entry is stored with raw deflate (-MAX_WBITS) at level 9, and flag 0x800 is the zip
    // format's bit marking entry names as UTF-8, which matters for the Chinese paths.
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
    // The finished archive is returned as bytes so the test server can serve it from memory.
    EXPECT_TRUE(ReadWholeFile(FromDiskPath(path), bytes));
    return bytes;
}

std::string FileText(const fs::path& path)
{
    std::string bytes;
    // A missing or unreadable file gives an empty string, so comparisons against a snapshot still
    // fail visibly.
    return ReadWholeFile(FromDiskPath(path), bytes) ? bytes : std::string();
}

// A download that never ends fails the test instead of hanging it: a minute on, every
// dialog still modal ends.
void EndModalDialogsAfterAMinute(QObject& context)
{
    // The update runs modal download dialogs; after 60000 ms any still running is ended with
    // IDABORT, so the test returns and its assertions fail.
    QTimer::singleShot(60000, &context, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pDialog = dynamic_cast<Dialog*>(pWidget); pDialog && pDialog->IsModalRunning())
                pDialog->EndDialog(IDABORT);
    });
}

}  // namespace

TEST(SelectBookUpdate, PackageUnpacksIntoWordAndNeverOutsideOrOverOwnBooks)
{
    ChooserFolder folder;
    // The installed catalogue lists only "入门词汇", so "新书" can appear in the tree only after the
    // package's catalogue replaces this one.
    folder.WriteCatalogue({{"分级词汇", {{"", "入门词汇"}}}});
    folder.WriteBook("分级词汇", "入门词汇", {{"第1课", 5}}, "a");
    folder.WriteBook("自定义教材", "我的书", {{"第一课", 6}}, "i");
    const fs::path word = folder.Folder().Path() / "Word";
    const fs::path own = word / GbkToUtf8("自定义教材") / GbkToUtf8("我的书.wls");
    // The own book's bytes are kept to prove afterwards that the package entry at the same path
    // did not replace them.
    const std::string strOwnBefore = FileText(own);

    // The new catalogue and book come from a second folder written the same way.
    ChooserFolder source;
    // The new book is written by the program's own writer in a second folder, so its bytes form a
    // valid book file to pack.
    source.WriteBook("分级词汇", "新书", {{"U1", 4}}, "n");
    const std::string strNewBook = FileText(source.Folder().Path() / "Word" / GbkToUtf8("分级词汇") / GbkToUtf8("新书.wls"));
    // Constructing the second ChooserFolder switched the app folder to its own path, so it is set
    // back to the folder under test.
    SetAppFolder(folder.App());
    TempFolder packageFolder;
    // The package holds a catalogue listing both books, the new book, an entry climbing out with
    // "../" and one aimed at the own book's path.
    const std::string package = MakePackage(
        packageFolder.Path() / "books.zip",
        {{"WordList.xml", ChooserFolder::CatalogueText({{"分级词汇", {{"", "入门词汇"}, {"", "新书"}}}})},
         {GbkToUtf8("分级词汇/新书.wls"), strNewBook},
         {"../escaped.txt", "outside"},
         {GbkToUtf8("自定义教材/我的书.wls"), "overwritten"}});
    TestHttpServer server;
    server.ServeFile("/WordBooks.zip", package);

    std::vector<MessageBoxRequest> boxes;
    // Each message box is recorded and answered OK, so boxes stay empty if a box never appears.
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    CSelectBookDlg dlg(folder.Context(), nullptr);
    // The URL must be set before Create because the dialog reads it when updating.
    dlg.m_strPackageUrl = server.Url("/WordBooks.zip");
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return dlg.LessonPage()->IsPageReady(); }));
    CTreeCtrlEx& tree = *dlg.LessonPage()->GetTree();
    // Before the update, the tree is built from the installed catalogue and has no "新书".
    EXPECT_EQ(tree.FindItemByPath("分级词汇", "新书"), nullptr);

    // The timer is armed before the button message because that message does not return until the
    // download dialogs end.
    EndModalDialogsAfterAMinute(dlg);
    dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_UPDATE_BOOKS, 0);

    // Exactly one box means success was reported once and no error box came first.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "更新成功!");
    EXPECT_NE(tree.FindItemByPath("分级词汇", "新书"), nullptr);
    EXPECT_NE(tree.FindItemByPath("自定义教材", "我的书"), nullptr);
    EXPECT_EQ(FileText(word / GbkToUtf8("分级词汇") / GbkToUtf8("新书.wls")), strNewBook);
    // The "../" entry was skipped and the learner's book kept.
    EXPECT_FALSE(fs::exists(folder.Folder().Path() / "escaped.txt"));
    // "Word/../escaped.txt" would land in the app folder, and a further "../" in its parent, so
    // both places are checked.
    EXPECT_FALSE(fs::exists(folder.Folder().Path().parent_path() / "escaped.txt"));
    EXPECT_EQ(FileText(own), strOwnBefore);
}

// Every file under the folder with its bytes, by path below it.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    // Paths are stored relative to the folder, so two snapshots of the same folder compare equal
    // only if they hold the same files with the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = FileText(entry.path());
    return files;
}

// The tree's items, one line each, indented by depth.
std::string TreeText(QTreeWidget& tree)
{
    std::string text;
    // The lambda is held in std::function so that it can call itself for each child.
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* pItem, int nDepth) {
        // Each level adds two spaces, so the text captures both the order of items and their
        // nesting.
        text += std::string(2 * nDepth, ' ') + pItem->text(0).toStdString() + "\n";
        for (int i = 0; i < pItem->childCount(); ++i)
            add(pItem->child(i), nDepth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        add(tree.topLevelItem(i), 0);
    return text;
}

// Runs four failing servers in turn, each against a fresh folder, and expects the same outcome for
// all: one stop box, unchanged files, unchanged tree.
TEST(SelectBookUpdate, FailedDownloadLeavesTreeAndCatalogue)
{
    // The learner is told why in Chinese; the tree and the files stay as they were.
    enum class Server { Unreachable, Missing, NotAPackage, CutPackage };
    const struct {
        Server server;
        const char* pszText;
    } rows[] = {
        {Server::Unreachable, "更新失败：无法连接教材服务器，请确定您是否连接了互联网。"},
        {Server::Missing, "更新失败：服务器返回错误 404，没有取得教材包。"},
        {Server::NotAPackage, "更新失败：下载的文件不是有效的教材包，或者已经损坏。"},
        {Server::CutPackage, "更新失败：下载的文件不是有效的教材包，或者已经损坏。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.server));
        ChooserFolder folder;
        folder.WriteCatalogue({{"分级词汇", {{"", "入门词汇"}}}});
        folder.WriteBook("分级词汇", "入门词汇", {{"第1课", 5}}, "a");
        folder.WriteBook("自定义教材", "我的书", {{"第一课", 6}}, "i");
        const fs::path word = folder.Folder().Path() / "Word";
        const std::string strCatalogue = FileText(word / "WordList.xml");
        // Every file under Word is snapshotted so that a partial unpack, even of a single entry,
        // would show up.
        const std::map<std::string, std::string> filesBefore = FolderFiles(word);

        std::string strUrl;
        TestHttpServer server;
        if (row.server == Server::Unreachable) {
            // A loopback port that no one listens on any more.
            auto pGone = std::make_unique<TestHttpServer>();
            strUrl = pGone->Url("/WordBooks.zip");
        } else {
            strUrl = server.Url("/WordBooks.zip");
        }
        if (row.server == Server::Missing) {
            // The handler answers every request for the package with status 404 and a short body.
            server.Handle("/WordBooks.zip", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
                send(HttpAnswer(404, "Not Found", "", "missing"));
            });
        } else if (row.server == Server::NotAPackage) {
            // An HTML page served under the zip's name must be rejected as not a package.
            server.ServeFile("/WordBooks.zip", "<html><body>维护中</body></html>");
        } else if (row.server == Server::CutPackage) {
            TempFolder packageFolder;
            // The package is served with only its first half; the zip central directory sits at
            // the end of the archive, so the cut file cannot be opened.
            const std::string package = MakePackage(
                packageFolder.Path() / "books.zip",
                {{"WordList.xml", ChooserFolder::CatalogueText({{"分级词汇", {{"", "新书"}}}})},
                 {GbkToUtf8("分级词汇/新书.wls"), std::string(4000, 'n')}});
            server.ServeFile("/WordBooks.zip", package.substr(0, package.size() / 2));
        }

        // The saved choice is the installed book, whose lessons the tree shows once restored.
        WritePrivateProfileString("Word", "Type", "分级词汇", folder.Ini());
        WritePrivateProfileString("Word", "Book", "入门词汇", folder.Ini());
        WritePrivateProfileString("Word", "Lesson", "第1课", folder.Ini());
        std::vector<MessageBoxRequest> boxes;
        ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
        CSelectBookDlg dlg(folder.Context(), nullptr);
        dlg.m_strPackageUrl = strUrl;
        dlg.Create();
        dlg.show();
        ASSERT_TRUE(WaitUntil([&] { return dlg.LessonPage()->IsPageReady(); }));
        CTreeCtrlEx& tree = *dlg.LessonPage()->GetTree();
        // Waiting for the lesson item makes sure the tree has been fully restored before it is
        // snapshotted.
        ASSERT_TRUE(WaitUntil([&] { return tree.FindItemByPath("分级词汇", "入门词汇", "第1课") != nullptr; }));
        const std::string strTreeBefore = TreeText(tree);
        EndModalDialogsAfterAMinute(dlg);
        dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_UPDATE_BOOKS, 0);

        // A download dialog ends with OK after a failed download too; no success is told.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(GbkToUtf8(boxes[0].strText), GbkToUtf8(row.pszText));
        // MB_ICONMASK keeps only the icon bits of the box type, which must be the stop icon.
        EXPECT_EQ(boxes[0].nType & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_EQ(FileText(word / "WordList.xml"), strCatalogue);
        EXPECT_EQ(FolderFiles(word), filesBefore);
        EXPECT_EQ(TreeText(tree), strTreeBefore);
        // The installed book is still in the tree after the failed update.
        EXPECT_NE(tree.FindItemByPath("分级词汇", "入门词汇"), nullptr);
    }
}
