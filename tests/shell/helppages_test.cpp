/*
 * Checks the built help folder against the program. Every topic opened by the main page under four
 * titles, plus a fixed list of other topics, must resolve to a page. No page may use names that
 * appear on no screen, and the word module's index must name each subpage and the book chooser's
 * caption. The README's build table must list exactly the deliverables found in the application
 * folder.
 */
#include "uikit/help/helpwindow.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "shell/homepage.h"
#include "words/mainpage/wordsubpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kBuiltHelp = std::string(KORV_APP_DIR) + "/Help/";

}  // namespace

TEST(HelpPages, EveryTopicTheProgramOpensHasAPage)
{
    std::vector<std::string> topics = {"Html/index.html",         "Html/word/index.html",
                                       "Html/spoken/index.html",  "Html/read/index.html",
                                       "Html/audio/index.html",   "Html/media/index.html",
                                       "Html/word/createLesson.html", "Html/word/importnewword.html",
                                       "Html/word/selectBook.html",   "Html/media/test.html",
                                       "Html/read/createLesson.html"};
    // The page is built with no parent or host, only the title; each link with a non-empty target
    // adds a topic, and repeats are simply checked again.
    for (const char* title : {"Korvane", "KorvaneStd", "KorvanePro", "KorvaneEdu"}) {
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
    // On a failed read the expectation fails and an empty string comes back, so the later searches
    // on that page fail too.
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
    // Guards against a missing or empty help folder, where every absence check would pass with
    // nothing read.
    ASSERT_GT(pages.size(), 20u);

    // Names of no screen of the program, with the screens' own names (GBK).
    struct Row {
        const char* pOther;
        const char* pScreen;
    } rows[] = {
        {"初次学习", "初步记忆"}, {"释义学习", "词义强化"}, {"选择词库", "选择教材"},
        {"单词测试", "单词测验"}, {"复习页", "复习任务"},   {"学习状态页", "学习进度"},
    };
    // Each unwanted name is converted from GBK to UTF-8 before searching, since the pages are
    // UTF-8; the screen's name only goes into the failure message.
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
    // When no later heading exists, find returns npos and substr keeps the rest of the file.
    const std::string section = readme.substr(nStart, readme.find("\n## ", nStart + 1) - nStart);
    std::set<std::string> listed;
    std::size_t nRow = 0;
    // Each table row beginning with a backticked name adds the text up to the closing backtick, so
    // a row starting | `name` adds name.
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
    // Compares against files actually on disk, so a deliverable the build did not make must also
    // be absent from the table.
    EXPECT_EQ(listed, built);
}
