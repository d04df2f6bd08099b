/*
 * Tests the general file helpers: splitting paths and building word file names, program names and
 * edition names, the per-user temporary folder, download folders kept in the ini file, UTF-8 files
 * with a mark, shell-style copy, rename and delete, version markers inside binaries, image sizes,
 * finding and ending processes, and the folder dialog. The fixture points the helpers at a
 * temporary application folder, so the ini file and other files land there and are set back after
 * each test. Dialogs and message boxes are answered by scoped hooks, so no window opens.
 */
#include "common/system/filehelpers.h"

#include "common/system/processhelpers.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "support/tempfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points the helpers at a temporary application folder for the test's lifetime.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override { SetAppFolder(m_app.Gbk()); }
    // Clears the application folder, so no later test uses a folder that no longer exists.
    void TearDown() override { SetAppFolder({}); }

    std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return bytes;
    }

    TempFolder m_app;
};

} // namespace

// GetFileNamePart takes the name before the last dot, keeps the folder only when asked, and can
// append the extension in lower case; with no dot at all the result is empty.
TEST(FileHelpersNames, PathParts)
{
    struct Row {
        std::string path;
        bool keepFolder, addExtension;
        std::string part;
    } rows[] = {
        {"C:\\a\\b.txt", false, false, "b"},
        {"C:\\a\\b.txt", true, false, "C:\\a\\b"},
        {"C:\\a\\b.TXT", true, true, "C:\\a\\b.txt"},
        {"/home/u/lesson.one.xml", false, false, "lesson.one"},
        {"/home/u/no_dot", false, false, ""},
        {"/home/u.x/file", false, false, "u"},  // the only dot belongs to a folder
        {"\xD6\xD0\\\x95\x5C.mp3", false, true, "\x95\x5C.mp3"},  // '\\' as a trail byte
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(GetFileNamePart(row.path, row.keepFolder, row.addExtension), row.part);
    }
    EXPECT_EQ(GetFileExtension("C:\\Film\\Movie.SRT"), ".srt");
    // The extension is everything from the last dot, lowered, even when a slash comes after it.
    EXPECT_EQ(GetFileExtension("/a.b/File"), ".b/file");
    // A leading dot gives no extension.
    EXPECT_EQ(GetFileExtension(".hidden"), "");
    EXPECT_EQ(GetFileExtension("none"), "");
}

// Word file names: trimmed, with separators dropped, cut to three bytes and lowered; reserved
// device names such as con, nul, prn and aux get a 1 appended.
TEST(FileHelpersNames, WordFiles)
{
    struct Row {
        const char* word;
        std::string path;
    } rows[] = {
        {"apple", "/r/app.xml"},
        {"Console", "/r/con1.xml"},
        {"nullify", "/r/nul1.xml"},
        {"conference", "/r/con1.xml"},
        {"PRN", "/r/prn1.xml"},
        {"auxiliary", "/r/aux1.xml"},
        {" Ice Cream ", "/r/ice.xml"},
        {"a/b\\c", "/r/abc.xml"},
        {"a中", "/r/a中.xml"},
        {"ab中", "/r/ab.xml"},  // three bytes would split the character
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(GetWordFilePath("/r", row.word, ".xml"), row.path);
    }
    // A key that would name the folder itself or its parent gives no path.
    EXPECT_EQ(GetWordFilePath("/r", "..", ""), "");
}

// Names come from the running test executable; GetEditionCode matches its key without regard to
// case and gives "" for no key or an unknown one.
TEST(FileHelpersNames, ProgramNamesAndEditions)
{
    EXPECT_EQ(GetExeName(), "common_system_tests");
    EXPECT_EQ(GetExeTitle(), "common_system_tests");
    EXPECT_EQ(MakeResUrl("Home.htm"), "res://common_system_tests/Home.htm");
    EXPECT_EQ(GetEditionCode(), "");
    EXPECT_EQ(GetEditionCode("KORVANE"), "Korvane 英语学习");
    EXPECT_EQ(GetEditionCode("korvanepro"), "Korvane 英语学习 专业版");
    EXPECT_EQ(GetEditionCode("Korvane2"), "");
    // The temporary folder ends with a slash, and GetTempDataPath adds the program's own subfolder
    // below it.
    ASSERT_EQ(GetTempFolder().back(), '/');
    EXPECT_EQ(GetTempDataPath("x.wav"), GetTempFolder() + "Korvane/x.wav");
}

// Temporary data goes to the user's own folder, never straight into the folder all
// users share; with no such folder there is no path, not a name relative to wherever
// the program runs.
TEST(FileHelpersNames, TemporaryDataStaysInTheUsersOwnFolder)
{
    TempFolder system;
    TempFolder elsewhere;
    // With TMPDIR set and XDG_RUNTIME_DIR empty, the per-user folder is made inside TMPDIR and
    // named with the effective user id.
    ScopedEnv tmpdir("TMPDIR", system.Path().string());
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    const fs::path own = system.Path() / ("korvane-" + std::to_string(::geteuid()));
    EXPECT_EQ(GetTempFolder(), FromDiskPath(own) + "/");
    EXPECT_EQ(GetTempDataPath("Media/Record.wav"), FromDiskPath(own) + "/Korvane/Media/Record.wav");
    EXPECT_FALSE(fs::exists(system.Path() / "Korvane"));

    // Another user's link in its place.
    fs::remove_all(own);
    fs::create_directory_symlink(elsewhere.Path(), own);
    EXPECT_EQ(GetTempFolder(), "");
    EXPECT_EQ(GetTempDataPath("Media/Record.wav"), "");
}

TEST_F(FileHelpers, DownloadFolders)
{
    // The fixture's folder path ends with a slash, and ReadDownloadFolder gives folders back
    // without one.
    const std::string appNoSlash = m_app.Gbk().substr(0, m_app.Gbk().size() - 1);
    // With no setting, both download indexes fall back to the application folder.
    EXPECT_EQ(ReadDownloadFolder(0), appNoSlash);
    EXPECT_EQ(ReadDownloadFolder(1), appNoSlash);
    // The value is trimmed and stored with a trailing slash under [Read]; an empty value for index
    // 1 and index 2 add nothing, as the exact ini content shows.
    WriteDownloadFolder("  /data/读书/  ", 0);
    WriteDownloadFolder("", 1);
    WriteDownloadFolder("/other", 2);
    EXPECT_EQ(ReadDownloadFolder(0), "/data/读书");
    EXPECT_EQ(ReadDownloadFolder(1), appNoSlash);
    EXPECT_EQ(Read(GetIniPath()), "[Read]\r\nDownloadFolder=/data/读书/\r\n");
    // Index 1 reads the key of the [Audio] section, and a trailing backslash is cut as well.
    ASSERT_TRUE(WritePrivateProfileString("Audio", "DownloadFolder", "C:\\Audio\\", GetIniPath()));
    EXPECT_EQ(ReadDownloadFolder(1), "C:\\Audio");
}

TEST_F(FileHelpers, Utf8Files)
{
    const std::string path = m_app.Gbk("文本.txt");
    // The count is the text's bytes without the mark: three for 中 plus one for a gives 4.
    EXPECT_EQ(WriteUtf8File(path, "中a"), 4);
    EXPECT_EQ(Read(path), "\xEF\xBB\xBF\xE4\xB8\xAD" "a");
    std::string text = "stale";
    EXPECT_EQ(ReadUtf8File(path, &text), 4);
    EXPECT_EQ(text, "中a");
    // A null output still returns the count.
    EXPECT_EQ(ReadUtf8File(path, nullptr), 4);

    EXPECT_EQ(WriteUtf8File(path, ""), 0);
    EXPECT_EQ(Read(path), "\xEF\xBB\xBF");
    text = "stale";
    // A bare mark gives 3, the file's size, and leaves the text untouched.
    EXPECT_EQ(ReadUtf8File(path, &text), 3);  // a bare BOM is not taken as text
    EXPECT_EQ(text, "stale");

    ASSERT_TRUE(WriteFileAtomic(path, "plain utf8 \xE4\xB8\xAD"));
    // Without a mark the result is the file size, 11 ASCII bytes plus 3 gives 14, and the text
    // stays unchanged; a missing file gives 0.
    EXPECT_EQ(ReadUtf8File(path, &text), 14);
    EXPECT_EQ(text, "stale");
    EXPECT_EQ(ReadUtf8File(m_app.Gbk("missing.txt"), &text), 0);
    EXPECT_EQ(WriteUtf8File(m_app.Gbk("no/such/folder.txt"), "x"), 0);
}

TEST_F(FileHelpers, ShellOperations)
{
    ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("a.txt"), "A"));
    ASSERT_TRUE(CreateFolders(m_app.Gbk("课/sub")));
    ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("课/sub/b.txt"), "B"));

    // Copying into a folder that does not exist yet makes it.
    EXPECT_TRUE(ShellCopyFile(m_app.Gbk("a.txt"), m_app.Gbk("new/c.txt")));
    EXPECT_EQ(Read(m_app.Gbk("new/c.txt")), "A");
    EXPECT_TRUE(ShellCopyFile(m_app.Gbk("a.txt"), m_app.Gbk("课")));  // into a folder
    EXPECT_EQ(Read(m_app.Gbk("课/a.txt")), "A");
    EXPECT_TRUE(ShellCopyFile(m_app.Gbk("课"), m_app.Gbk("copy")));  // a folder with its content
    EXPECT_EQ(Read(m_app.Gbk("copy/sub/b.txt")), "B");
    EXPECT_FALSE(ShellCopyFile(m_app.Gbk("missing"), m_app.Gbk("x")));
    // Copying a file onto itself fails and keeps its content.
    EXPECT_FALSE(ShellCopyFile(m_app.Gbk("a.txt"), m_app.Gbk("a.txt")));
    EXPECT_EQ(Read(m_app.Gbk("a.txt")), "A");

    EXPECT_TRUE(ShellRenameFile(m_app.Gbk("new/c.txt"), m_app.Gbk("d.txt")));
    EXPECT_FALSE(FileExists(m_app.Gbk("new/c.txt")));
    EXPECT_EQ(Read(m_app.Gbk("d.txt")), "A");
    EXPECT_FALSE(ShellRenameFile(m_app.Gbk("new/c.txt"), m_app.Gbk("e.txt")));

    // Deleting removes a folder together with its content; a second delete or an empty path fails.
    EXPECT_TRUE(ShellDeleteFile(m_app.Gbk("copy")));
    EXPECT_FALSE(FolderExists(m_app.Gbk("copy")));
    EXPECT_TRUE(ShellDeleteFile(m_app.Gbk("d.txt")));
    EXPECT_FALSE(ShellDeleteFile(m_app.Gbk("d.txt")));
    EXPECT_FALSE(ShellDeleteFile(""));
}

TEST_F(FileHelpers, FileVersions)
{
    // The marker as a binary carries it: among other bytes, ended by a zero byte.
    const std::string bytes = std::string("\x7F" "ELF junk KORV-FILE-VERSION:\0 more ", 35)
                              + std::string("KORV-FILE-VERSION:2.1.0.0\0tail", 30);
    const std::string path = m_app.Gbk("Korvane");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(GetFileVersionString(path, false), "2.1.0.0");
    EXPECT_EQ(GetFileVersionString(path, true), "2.1");
    ASSERT_TRUE(WriteFileAtomic(path, std::string("KORV-FILE-VERSION:2.1.3.0\0", 26)));
    EXPECT_EQ(GetFileVersionString(path, true), "2.1.3");
    ASSERT_TRUE(WriteFileAtomic(path, "no version here"));
    EXPECT_EQ(GetFileVersionString(path, true), "");
    ASSERT_TRUE(WriteFileAtomic(path, "KORV-FILE-VERSION:1.0"));  // cut off before its end
    // A marker with no ending zero byte gives no version.
    EXPECT_EQ(GetFileVersionString(path, true), "");
    EXPECT_EQ(GetFileVersionString(m_app.Gbk("missing"), true), "");
}

TEST_F(FileHelpers, ImageSizes)
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((m_app.Path() / "pic.png").string())));
    int width = 0, height = 0;
    EXPECT_TRUE(GetImageSize(m_app.Gbk("pic.png"), width, height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 3);
    // A PNG header followed by broken data must make GetImageSize fail.
    ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("bad.png"), "\x89PNG broken"));
    EXPECT_FALSE(GetImageSize(m_app.Gbk("bad.png"), width, height));
    EXPECT_FALSE(GetImageSize(m_app.Gbk("missing.png"), width, height));
}

TEST_F(FileHelpers, ProcessesAreFoundAndEndedByExactExecutable)
{
    // A private copy of a harmless program, so that no other process can match.
    const fs::path program = m_app.Path() / "korvane-test-sleeper";
    // The copy's unique path keeps the search from matching any other process.
    fs::copy_file("/bin/sleep", program);
    const std::string path = FromDiskPath(program);
    EXPECT_EQ(FindProcessByName(path), 0);
    ASSERT_TRUE(WinExec(path, {"60"}, 0));
    pid_t found = 0;
    // Polls up to 500 times, 10 ms apart, about five seconds, for the started process to show up.
    for (int i = 0; i < 500 && !found; ++i) {
        found = FindProcessByName(path);
        if (!found)
            usleep(10000);
    }
    EXPECT_NE(found, 0);
    // The bare file name finds the same process as the full path.
    EXPECT_EQ(FindProcessByName("korvane-test-sleeper"), found);
    EXPECT_EQ(FindProcessByName(path.substr(0, path.size() - 3)), 0);  // part of a path is no match
    // Never this process; other copies of this test program may run beside it.
    EXPECT_NE(FindProcessByName("common_system_tests"), getpid());
    // Ends the process found by that path; the second call shows that a name no process has is
    // handled quietly.
    ReapexByName(path);
    EXPECT_EQ(FindProcessByName(path), 0);
    ReapexByName("no-such-program-anywhere");
    EXPECT_TRUE(QueryOsVersion());
}

TEST_F(FileHelpers, ChooseFolder)
{
    std::optional<std::string> answer;
    std::string askedTitle, askedStart;
    CommonDialogAnswers answers;
    // The hook records the title and start folder it was given, then returns the answer set by
    // each step below.
    answers.folder = [&](const std::string& title, const std::string& start) {
        askedTitle = title;
        askedStart = start;
        return answer;
    };
    ScopedCommonDialogAnswers dialogs(answers);
    std::vector<std::string> messages;
    ScopedMessageBoxAnswerer boxes([&](const MessageBoxRequest& request) {
        messages.push_back(request.strText);
        return IDOK;
    });

    std::string folder = "/start";
    answer = m_app.Gbk();
    // A chosen folder that exists is written back into folder.
    EXPECT_TRUE(ChooseFolder(folder, nullptr));
    EXPECT_EQ(folder, m_app.Gbk());
    EXPECT_EQ(askedTitle, "请选择目录");
    EXPECT_EQ(askedStart, "/start");

    answer = std::nullopt;  // cancelled
    // On cancel the folder stays as it was, and no message is shown.
    EXPECT_FALSE(ChooseFolder(folder, nullptr));
    EXPECT_EQ(folder, m_app.Gbk());
    EXPECT_TRUE(messages.empty());

    answer = m_app.Gbk("gone");
    // A folder that does not exist is refused with a single message, and the old value is kept.
    EXPECT_FALSE(ChooseFolder(folder, nullptr));
    EXPECT_EQ(folder, m_app.Gbk());
    EXPECT_EQ(messages, std::vector<std::string>{"请选择有效目录!"});
}
