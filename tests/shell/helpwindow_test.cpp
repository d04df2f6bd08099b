/*
 * Tests the help viewer. TopicPage maps a topic to a page inside a help folder, tolerating case, a
 * leading slash and backslashes but refusing paths that climb out. The built help is checked
 * against the program's links, screen names and README. A shown window loads topics, follows links
 * between pages and refuses navigation outside its folder. Open keeps one help window, parented to
 * the current modal window and deleted with it.
 */
#include "shell/helpwindow.h"

#include "support/wait.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "shell/homepage.h"
#include "words/mainpage/wordsubpages.h"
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
#include <set>
#include <memory>
#include <string>

namespace {

const std::string kBuiltHelp = std::string(KORV_APP_DIR) + "/Help/";

}  // namespace

TEST(HelpTopicPage, OnlyPagesInsideTheHelpFolder)
{
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.Gbk("Help/Html/word")));
    // The topic page sits under Help while secret.html lies beside it, so a refusal of the
    // escaping rows cannot come from the target being absent.
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("Help/Html/word/createLesson.html"), "<p>x</p>"));
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("secret.html"), "<p>x</p>"));
    const std::string help = folder.Gbk("Help/");
    struct Row {
        const char* topic;
        bool found;
    };
    // Lookup ignores case, a leading slash and backslash separators. A directory, a missing file,
    // an empty topic and any .. path that leaves the folder all yield nothing.
    const Row rows[] = {
        {"Html/word/createLesson.html", true},  {"html/word/createlesson.html", true},
        {"/Html/word/createLesson.html", true}, {"Html\\word\\createLesson.html", true},
        {"Html/word/missing.html", false},      {"Html/word", false},
        {"", false},                            {"../secret.html", false},
        {"Html/../../secret.html", false},      {"Html/word/../../../secret.html", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        // An empty path means no page; a found page keeps the file's own spelling, so the
        // lower-case topic still yields createLesson.html.
        const auto page = CHelpWindow::TopicPage(help, row.topic);
        EXPECT_EQ(!page.empty(), row.found);
        if (row.found) {
            EXPECT_EQ(page.filename(), "createLesson.html");
        }
    }
}

TEST(HelpPages, EveryTopicTheProgramOpensHasAPage)
{
    std::vector<std::string> topics = {"Html/index.html",         "Html/word/index.html",
                                       "Html/spoken/index.html",  "Html/read/index.html",
                                       "Html/audio/index.html",   "Html/media/index.html",
                                       "Html/word/createLesson.html", "Html/word/importnewword.html",
                                       "Html/word/selectBook.html",   "Html/media/test.html",
                                       "Html/read/createLesson.html"};
    for (const char* title : {"Korvane", "KorvaneStd", "KorvanePro", "KorvaneEdu"}) {
        // Only the title is given; each link with a non-empty target becomes a topic that must
        // resolve inside the built help.
        CMainPage page(nullptr, nullptr, title);
        for (const auto& [n, link] : page.Links())
            if (!link.strTarget.empty())
                topics.push_back(link.strTarget);
    }
    for (const std::string& topic : topics)
        EXPECT_FALSE(CHelpWindow::TopicPage(kBuiltHelp, topic).empty()) << topic;
}

// The help names every step, test and window as the screens do, so that a learner
// finds on the screen what the help tells them to click.
TEST(HelpPages, WordStepsAreNamedAsOnTheScreens)
{
    // A failed read records a failure and returns an empty string, which makes the later searches
    // on that page fail as well.
    const auto read = [](const std::string& strTopic) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(kBuiltHelp + strTopic, bytes)) << strTopic;
        return bytes;  // UTF-8
    };
    std::vector<std::pair<std::string, std::string>> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ToDiskPath(kBuiltHelp + "Html"))) {
        if (entry.path().extension() == ".html") {
            const std::string strTopic = "Html/" + entry.path().lexically_relative(ToDiskPath(kBuiltHelp + "Html")).string();
            pages.emplace_back(strTopic, read(strTopic));
        }
    }
    // Without this bound an empty or missing folder would let every absence check pass vacuously.
    ASSERT_GT(pages.size(), 20u);

    // Names of no screen of the program, with the screens' own names (GBK).
    struct Row {
        const char* pOther;
        const char* pScreen;
    } rows[] = {
        {"初次学习", "初步记忆"}, {"释义学习", "词义强化"}, {"选择词库", "选择教材"},
        {"单词测试", "单词测验"}, {"复习页", "复习任务"},   {"学习状态页", "学习进度"},
    };
    // Searches in UTF-8 after converting each GBK name; the screen name is only reported when an
    // unwanted name is found.
    for (const auto& [strTopic, text] : pages)
        for (const Row& row : rows)
            EXPECT_EQ(text.find(GbkToUtf8(row.pOther)), std::string::npos)
                << strTopic << " says " << GbkToUtf8(row.pOther) << " for " << GbkToUtf8(row.pScreen);

    // The word module's help names each of its pages as the navigation bar does, and
    // the book chooser as its caption does.
    const std::string wordIndex = read("Html/word/index.html");
    for (const WordSubPageInfo& page : kWordSubPages)
        EXPECT_NE(wordIndex.find(GbkToUtf8(page.pszName)), std::string::npos) << GbkToUtf8(page.pszName);
    const std::string strChooser = GbkToUtf8(SelectBookTemplate().strCaption);
    EXPECT_NE(read("Html/word/selectBook.html").find("<h1>" + strChooser + "</h1>"), std::string::npos);
    EXPECT_NE(wordIndex.find(strChooser), std::string::npos);
}

// The README's table of what the build makes lists exactly the programs and control
// libraries the application folder holds.
TEST(HelpPages, ReadmeListsWhatTheBuildMakes)
{
    std::string readme;
    ASSERT_TRUE(ReadWholeFile(KORV_FIXTURES_DIR "/../../README.md", readme));
    const std::size_t nStart = readme.find("## What is built");
    ASSERT_NE(nStart, std::string::npos);
    // If no heading follows, find gives npos and substr takes the rest of the README.
    const std::string section = readme.substr(nStart, readme.find("\n## ", nStart + 1) - nStart);
    std::set<std::string> listed;
    std::size_t nRow = 0;
    // Skips past the four characters of newline, bar, space and backtick, then takes the name up
    // to the closing backtick.
    while ((nRow = section.find("\n| `", nRow)) != std::string::npos) {
        nRow += 4;
        listed.insert(section.substr(nRow, section.find('`', nRow) - nRow));
    }
    const char* const deliverables[] = {"Korvane",         "Sonvault",         "Pagevault",          "Ingestra",
                                        "OCX/Voxtrel.so",  "OCX/Lexidrum.so",  "OCX/Glyphora.so",    "OCX/Vidrona.so",
                                        "OCX/Pocketune.so", "OCX/Undulon.so",  "OCX/Rondagram.so",   "OCX/Stackora.so"};
    std::set<std::string> built;
    for (const char* pName : deliverables)
        if (std::filesystem::is_regular_file(std::filesystem::path(KORV_APP_DIR) / pName))
            built.insert(pName);
    EXPECT_TRUE(built.count("Korvane"));
    // Both sets must match exactly, so the table may neither miss a built file nor list one absent
    // from the application folder.
    EXPECT_EQ(listed, built);
}

TEST(HelpWindow, ShowsTopicsAndStaysInsideTheHelpFolder)
{
    // Shown so that its web page actually loads and can be grabbed later.
    CHelpWindow window(kBuiltHelp);
    window.show();
    QWebEnginePage* page = window.View()->page();

    // A lower-case topic still loads; the title check waits until the page has arrived.
    ASSERT_TRUE(window.ShowTopic("html/word/index.html"));
    ASSERT_TRUE(WaitUntil([&] { return page->title().startsWith(QStringView(u"背单词")); }));

    // Links between pages work.
    page->runJavaScript(QStringLiteral("document.querySelector('a[href=\"../index.html\"]').click();"));
    ASSERT_TRUE(WaitUntil([&] { return page->url().path().endsWith(QStringLiteral("/Help/Html/index.html")); }));
    // The condition never holds, so this only waits out the limit before the window is grabbed.
    WaitUntil([] { return false; }, 500);  // let the page reach the screen for the picture
    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    // The screenshot is saved under the build folder, which is created just before.
    EXPECT_TRUE(window.grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/help.png")));

    // A page outside the folder is refused; the window stays where it was.
    page->runJavaScript(QStringLiteral("location.href = 'file:///etc/hostname';"));
    // The title set after the navigation attempt gives something to wait for; once it shows, the
    // URL must still be the help index.
    page->runJavaScript(QStringLiteral("document.title = 'still here';"));
    ASSERT_TRUE(WaitUntil([&] { return page->title() == u"still here"; }));
    EXPECT_TRUE(page->url().path().endsWith(QStringLiteral("/Help/Html/index.html")));

    // A climbing topic is refused, and the view moves to a data: URL page instead of any file.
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
    // The main window is application modal, and Open takes the current modal window as the help's
    // parent.
    auto pMain = std::make_unique<QWidget>();
    pMain->setWindowModality(Qt::ApplicationModal);
    pMain->show();
    // Held in a QPointer so the help window's deletion along with its parent can be observed.
    QPointer<CHelpWindow> pHelp = CHelpWindow::Open(app.Gbk(), "Html/index.html");
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(pHelp->parentWidget(), pMain.get());
    EXPECT_TRUE(pHelp->isWindow());
    EXPECT_TRUE(pHelp->isVisible());
    EXPECT_EQ(CHelpWindow::Open(app.Gbk(), "Html/index.html"), pHelp) << "one help window";

    // A modal dialog over the main window asks for help: the window moves to it.
    auto pDialog = std::make_unique<QWidget>(pMain.get(), Qt::Dialog);
    // Window modal over pMain, so it becomes the modal window Open looks for; the existing help
    // window is moved to it, not duplicated.
    pDialog->setWindowModality(Qt::WindowModal);
    pDialog->show();
    EXPECT_EQ(CHelpWindow::Open(app.Gbk(), "Html/index.html"), pHelp);
    EXPECT_EQ(pHelp->parentWidget(), pDialog.get());
    EXPECT_TRUE(pHelp->isVisible());
    // Deleting the dialog deletes the help window it now owns.
    pDialog.reset();
    EXPECT_TRUE(pHelp.isNull());

    // A fresh help window goes back to pMain and is deleted along with it.
    pHelp = CHelpWindow::Open(app.Gbk(), "Html/index.html");
    ASSERT_TRUE(pHelp);
    pMain.reset();
    EXPECT_TRUE(pHelp.isNull());
}
