/*
 * Tests the help window: the static TopicPage lookup that turns a topic path into a page file
 * under a help folder, the window that shows topics in a web view and refuses to leave that
 * folder, and the single instance that Open parents to the active modal window. TopicPage is
 * checked alone against a temporary folder. The window tests need a running Qt application with
 * the web engine. The second test reads the real help pages built under the application directory.
 */
#include "uikit/help/helpwindow.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Help folder of the built program, with its trailing slash; the window test depends on the real
// pages' titles and links there.
const std::string kBuiltHelp = std::string(KORV_APP_DIR) + "/Help/";

}  // namespace

TEST(HelpTopicPage, OnlyPagesInsideTheHelpFolder)
{
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.Gbk("Help/Html/word")));
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("Help/Html/word/createLesson.html"), "<p>x</p>"));
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("secret.html"), "<p>x</p>"));
    const std::string help = folder.Gbk("Help/");
    struct Row {
        const char* topic;
        bool found;
    };
    // Case and slash direction don't matter and a leading slash is dropped. A folder, an empty
    // topic and a missing file give an empty path, as does every path that climbs out with "..",
    // even though secret.html really exists one level above Help.
    const Row rows[] = {
        {"Html/word/createLesson.html", true},  {"html/word/createlesson.html", true},
        {"/Html/word/createLesson.html", true}, {"Html\\word\\createLesson.html", true},
        {"Html/word/missing.html", false},      {"Html/word", false},
        {"", false},                            {"../secret.html", false},
        {"Html/../../secret.html", false},      {"Html/word/../../../secret.html", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        const auto page = CHelpWindow::TopicPage(help, row.topic);
        // An empty path means refused. A found page keeps the file's case on disk, as the
        // lowercase row shows.
        EXPECT_EQ(!page.empty(), row.found);
        if (row.found) {
            EXPECT_EQ(page.filename(), "createLesson.html");
        }
    }
}

TEST(HelpWindow, ShowsTopicsAndStaysInsideTheHelpFolder)
{
    CHelpWindow window(kBuiltHelp);
    window.show();
    QWebEnginePage* page = window.View()->page();

    ASSERT_TRUE(window.ShowTopic("html/word/index.html"));
    ASSERT_TRUE(WaitUntil([&] { return page->title().startsWith(QStringView(u"背单词")); }));

    // Links between pages work.
    page->runJavaScript(QStringLiteral("document.querySelector('a[href=\"../index.html\"]').click();"));
    ASSERT_TRUE(WaitUntil([&] { return page->url().path().endsWith(QStringLiteral("/Help/Html/index.html")); }));
    // This wait always times out after 500 ms and serves only as a pause before the screenshot.
    WaitUntil([] { return false; }, 500);  // let the page reach the screen for the picture
    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    EXPECT_TRUE(window.grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/help.png")));

    // A page outside the folder is refused; the window stays where it was.
    page->runJavaScript(QStringLiteral("location.href = 'file:///etc/hostname';"));
    // The title change is a marker: once it shows, the refused navigation has already been
    // handled, so the URL check after it is not racing that navigation.
    page->runJavaScript(QStringLiteral("document.title = 'still here';"));
    ASSERT_TRUE(WaitUntil([&] { return page->title() == u"still here"; }));
    EXPECT_TRUE(page->url().path().endsWith(QStringLiteral("/Help/Html/index.html")));

    // A refused topic still changes the view, which switches to a data: URL, while ShowTopic
    // returns false.
    EXPECT_FALSE(window.ShowTopic("../../etc/hostname"));
    ASSERT_TRUE(WaitUntil([&] { return page->url().scheme() == u"data"; }));
}

TEST(HelpWindow, BelongsToTheModalWindowAndGoesWithIt)
{
    // The program runs its main window modal; the help opened over it is its own
    // window, owned by it, and deleted with it (its page before the web profile).
    TempFolder app;
    ASSERT_TRUE(CreateFolders(app.Gbk("Help/Html")));
    ASSERT_TRUE(WriteFileAtomic(app.Gbk("Help/Html/index.html"), "<title>index</title>"));
    auto pMain = std::make_unique<QWidget>();
    pMain->setWindowModality(Qt::ApplicationModal);
    pMain->show();
    // Open finds the active modal window itself; the help window becomes that window's child yet
    // stays a top-level window.
    QPointer<CHelpWindow> pHelp = CHelpWindow::Open(app.Gbk(), "Html/index.html");
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(pHelp->parentWidget(), pMain.get());
    EXPECT_TRUE(pHelp->isWindow());
    EXPECT_TRUE(pHelp->isVisible());
    EXPECT_EQ(CHelpWindow::Open(app.Gbk(), "Html/index.html"), pHelp) << "one help window";

    // A modal dialog over the main window asks for help: the window moves to it.
    auto pDialog = std::make_unique<QWidget>(pMain.get(), Qt::Dialog);
    pDialog->setWindowModality(Qt::WindowModal);
    pDialog->show();
    EXPECT_EQ(CHelpWindow::Open(app.Gbk(), "Html/index.html"), pHelp);
    EXPECT_EQ(pHelp->parentWidget(), pDialog.get());
    EXPECT_TRUE(pHelp->isVisible());
    // Deleting the dialog deletes its child, the help window, and the QPointer then reads null;
    // the next Open makes a fresh window.
    pDialog.reset();
    EXPECT_TRUE(pHelp.isNull());

    pHelp = CHelpWindow::Open(app.Gbk(), "Html/index.html");
    ASSERT_TRUE(pHelp);
    pMain.reset();
    EXPECT_TRUE(pHelp.isNull());
}
