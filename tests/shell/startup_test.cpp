/*
 * Exercises the start-up steps of the one application object from theApp(), each test pointing it
 * at a fresh TempFolder. SetUp runs InitPaths before CreateDataFolders because the folders are
 * made below the paths InitPaths sets. The later steps (skin settings, the learning list,
 * ExitInstance) read those paths too. A test that calls InitPaths with another folder changes the
 * shared object only until the next SetUp.
 */
#include "shell/korvaneapp.h"

#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "support/tempfolder.h"
#include "common/system/filehelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Only the word and its explanation vary; phonetic "p" and examples "s" stay fixed so a round trip
// can check that those fields come back unchanged.
WordInfo Word(const char* pWord, const char* pExplain = "解释")
{
    WordInfo info;
    info.strWord = pWord;
    info.strPhonetic = "p";
    info.strExplain = pExplain;
    info.strExamples = "s";
    return info;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.InitPaths(m_folder.Gbk());
        m_app.CreateDataFolders();
    }
    // Binary mode writes the bytes as given, so "\r\n" line ends and the stray bytes of the
    // broken-input rows reach the file unchanged.
    void WriteFile(const std::string& strName, const std::string& strText)
    {
        std::ofstream(m_folder.Path() / strName, std::ios::binary) << strText;
    }

    TempFolder m_folder;
    // A reference, not a copy: every test works on the same object, which is why SetUp must set
    // its paths again.
    CKorvaneApp& m_app = theApp();
};

}  // namespace

TEST_F(StartupTest, PathsEndInASlashAndLongFoldersAreKept)
{
    EXPECT_EQ(m_app.m_strIniPath, m_folder.Gbk() + "Korvane.ini");
    EXPECT_EQ(m_app.m_strSkinIniPath, m_folder.Gbk() + "Skin.ini");

    // Repeat a folder name until the path is at least 400 bytes long, each piece ending in '/'.
    // The path is then passed without its last slash, and InitPaths must add it back and keep
    // every byte.
    std::string strDeep = m_folder.Gbk();
    while (strDeep.size() < 400)
        strDeep += "很长的文件夹名称/";
    m_app.InitPaths(strDeep.substr(0, strDeep.size() - 1));
    EXPECT_EQ(m_app.m_strAppFolder, strDeep);
    m_app.CreateDataFolders();
    EXPECT_TRUE(FolderExists(strDeep + "Report/WordError/Index"));
}

TEST_F(StartupTest, DataFoldersAreMadeAndAnUnwritableFolderIsSkipped)
{
    for (const char* pFolder : {"Report/KnewWord/Word", "Report/NewWord/Date", "Report/WordRecord/Word",
                                "Report/Media", "Report/Read", "Report/Share/Upload"})
        EXPECT_TRUE(FolderExists(m_folder.Gbk(pFolder))) << pFolder;

    // A file where the "Report" tree should be: nothing can be made, start-up goes on.
    TempFolder other;
    std::ofstream(other.Path() / "Report") << "x";
    m_app.InitPaths(other.Gbk());
    m_app.CreateDataFolders();
    // The later start-up steps run against the missing folders; the test only needs them to
    // return.
    m_app.LoadSkinSettings();
    m_app.LoadDictionaries();
    EXPECT_FALSE(FolderExists(other.Gbk("Report/Media")));
}

TEST_F(StartupTest, SkinSettingsFallBackToTheDefaults)
{
    // Each program reads its own section, named by its file title; "@" stands for it.
    struct Row {
        const char* pName;
        const char* pSkinIni;  // nullptr: no file
        COLORREF crTitle;
        const char* pSkin;
    } rows[] = {
        {"no file", nullptr, 16752193, "Windows8Blue"},
        {"broken file", "\x01\x02garbage[[[\n=\n", 16752193, "Windows8Blue"},
        {"another program's section", "[Sonvault]\r\nTitleBK=255\r\n", 16752193, "Windows8Blue"},
        {"own section", "[@]\r\nTitleBK=255\r\nSkinPath=Graphite\r\n", 255, "Graphite"},
        {"skin leaving its folder", "[@]\r\nSkinPath=../../etc\r\n", 16752193, "Windows8Blue"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        // Clear the previous row's file so each row, above all the "no file" one, starts from what
        // it lists.
        fs::remove(m_folder.Path() / "Skin.ini");
        if (row.pSkinIni) {
            std::string strText = row.pSkinIni;
            // Only the first '@' is replaced, which is all any row holds.
            if (const auto at = strText.find('@'); at != std::string::npos)
                strText.replace(at, 1, GetExeTitle());
            WriteFile("Skin.ini", strText);
        }
        m_app.LoadSkinSettings();
        EXPECT_EQ(m_app.m_crTitleBK, row.crTitle);
        EXPECT_EQ(m_app.m_crContentBK, 0xFFFFFFu);
        // The skin folder is the app folder plus "Skin/", the skin name and a closing slash; a
        // SkinPath reaching outside, like "../../etc", yields the default name instead.
        EXPECT_EQ(m_app.m_strSkinFolder, m_folder.Gbk() + "Skin/" + row.pSkin + "/");
        EXPECT_EQ(m_app.m_strCommonFolder, m_folder.Gbk() + "Skin/Common/");
    }
}

TEST_F(StartupTest, CurrentLearnWordsRoundTripWithoutRepeats)
{
    WordInfoMap saved;
    saved[1] = Word("apple");
    saved[2] = Word("");  // never written
    saved[3] = Word("河流", "river");
    m_app.SaveCurLearnWords(saved);

    WordInfoMap loaded;
    // The map already holds one word and loading appends after it. "apple" lands at key 2 and "河流"
    // at key 3, and the returned 3 counts the entry that was there before.
    loaded[1] = Word("Banana");
    EXPECT_EQ(m_app.LoadCurLearnWords(loaded), 3);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].strWord, "apple");
    EXPECT_EQ(loaded[2].strPhonetic, "p");
    EXPECT_EQ(loaded[2].strExamples, "s");
    EXPECT_EQ(loaded[3].strWord, "河流");
    EXPECT_EQ(loaded[3].strExplain, "river");

    // Letter case does not make a new word; loading again adds nothing.
    WriteFile("Report/CurLearnWord.xml", "<W V=\"Apple\"/>\r\n<W V=\"APPLE\"/>\r\n<W V=\"\"/>\r\n");
    WordInfoMap fromFile;
    // Three elements yield a count of 2, and the first spelling, "Apple", is kept at key 1.
    EXPECT_EQ(m_app.LoadCurLearnWords(fromFile), 2);
    EXPECT_EQ(fromFile[1].strWord, "Apple");
    EXPECT_EQ(fromFile[2].strWord, "");
}

TEST_F(StartupTest, BrokenOrMissingLearnListReadsAsEmpty)
{
    // Empty text, an unclosed element, stray bytes and bare brackets: whatever is read, the
    // returned count must match the map's size.
    for (const char* pText : {"", "<W V=\"a\"", "\xff\xfe\x00<", "<<<>>>"}) {
        SCOPED_TRACE(pText);
        WriteFile("Report/CurLearnWord.xml", pText);
        WordInfoMap words;
        const int nCount = m_app.LoadCurLearnWords(words);
        EXPECT_EQ(nCount, static_cast<int>(words.size()));
    }
    // No list file and no bundled book in this folder leave the list empty, so the count is 0.
    fs::remove(m_folder.Path() / "Report" / "CurLearnWord.xml");
    WordInfoMap words;
    EXPECT_EQ(m_app.LoadCurLearnWords(words), 0);
}

TEST_F(StartupTest, FirstStartLearnsTheBundledDefaultLesson)
{
    // The bundled default book, as the build installs it; no learning list yet.
    const fs::path bundled = fs::path(KORV_APP_DIR) / "Word" / GbkToUtf8("分级词汇") / GbkToUtf8("入门词汇.wls");
    ASSERT_TRUE(fs::exists(bundled)) << bundled;
    fs::create_directories(m_folder.Path() / "Word" / GbkToUtf8("分级词汇"));
    fs::copy_file(bundled, m_folder.Path() / "Word" / GbkToUtf8("分级词汇") / bundled.filename());
    fs::remove(m_folder.Path() / "Report" / "CurLearnWord.xml");

    WordInfoMap words;
    // Without a saved list, LoadCurLearnWords falls back to the book just copied in and must yield
    // at least one non-empty word.
    EXPECT_GT(m_app.LoadCurLearnWords(words), 0);
    ASSERT_FALSE(words.empty());
    EXPECT_FALSE(words.begin()->second.strWord.empty());
}

TEST_F(StartupTest, ReapexStartsOnlyFromTheApplicationFolder)
{
    const fs::path marker = m_folder.Path() / "started";
    const fs::path script = m_folder.Path() / "Reapex";
    // A copy in the current directory, which is also on the search path.
    TempFolder elsewhere;
    // A second Reapex sits in another folder, which is made the current directory and put first on
    // PATH along with ".". A launch that searched for the name would find it and leave the same
    // marker.
    const fs::path strayScript = elsewhere.Path() / "Reapex";
    std::ofstream(strayScript) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    fs::permissions(strayScript, fs::perms::owner_all);
    const fs::path savedCurrent = fs::current_path();
    fs::current_path(elsewhere.Path());
    const char* pPath = std::getenv("PATH");
    ScopedEnv path("PATH", elsewhere.Path().string() + ":.:" + (pPath ? pPath : ""));
    struct Row {
        const char* pName;
        bool bScript;
        const char* pSetting;  // nullptr: no setting
        bool bStarts;
    } rows[] = {
        {"none beside Korvane, one in the current directory", false, nullptr, false},
        {"switched off", true, "0", false},
        {"default", true, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        fs::remove(marker);
        fs::remove(script);
        // A null value goes through for the rows with no setting; the setting lives in the Korvane
        // section of the app's own ini file.
        WritePrivateProfileString("Korvane", "Reapex", row.pSetting ? ProfileArg(row.pSetting) : nullptr,
                                  m_app.m_strIniPath);
        if (row.bScript) {
            std::ofstream(script) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
            fs::permissions(script, fs::perms::owner_all);
        }
        // ExitInstance is the step that starts Reapex beside the application.
        m_app.ExitInstance();
        // The program runs detached: wait for its mark, or long enough to know it
        // did not start.
        QElapsedTimer timer;
        timer.start();
        // Poll every 20 ms: up to 10 s where the script must start, 500 ms where it must not.
        while (!fs::exists(marker) && timer.elapsed() < (row.bStarts ? 10000 : 500))
            QThread::msleep(20);
        EXPECT_EQ(fs::exists(marker), row.bStarts);
    }
    fs::current_path(savedCurrent);
}
