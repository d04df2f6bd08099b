/*
 * Exercises the process functions against a private copy of the helper program: WinExec starts it
 * by absolute path, FindProcesses looks it up by full path or by file name, and EndProcesses stops
 * it. The helper's mode decides whether it obeys the first request to end. Each fixture copies
 * KORV_PROCESS_HELPER into its own temporary folder under a name built from the process id and the
 * test name, and its destructor ends any copy still running. Tests poll with WaitUntil before
 * looking, because the new process need not be listed yet when WinExec returns. A last test checks
 * QueryOsVersion.
 */
#include "platform/process.h"

#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Polls every 20 ms for up to 10 seconds, returning true as soon as the condition holds and false
// once the deadline has passed.
template <class Condition>
bool WaitUntil(Condition condition)
{
    // Bounded so that a broken start fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A private copy of the helper program under a name no other test uses, so that
// ending "every instance" here never touches another test's helper.
class Process : public ::testing::Test {
protected:
    // m_tmp is declared first, so it already exists when m_program is built from its path; the
    // test name keeps copies apart within one run and the pid keeps them apart across runs.
    Process()
        : m_name("korvhelper-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_program(m_tmp.Path() / m_name)
    {
        fs::copy_file(KORV_PROCESS_HELPER, m_program);
        // 0755 gives the owner all rights and everyone else read and execute, so the copy can be
        // started.
        fs::permissions(m_program, fs::perms(0755));
    }
    // Runs before the members are destroyed, so the helper is ended while the folder holding it
    // still exists.
    ~Process() override { EndProcesses(Program(), ProcessMatch::FullPath, 0); }

    std::string Program() const { return FromDiskPath(m_program); }
    bool Running() const { return !FindProcesses(Program(), ProcessMatch::FullPath).empty(); }

    TempFolder m_tmp;
    std::string m_name;
    fs::path m_program;
};

TEST_F(Process, RefusesRelativePaths)
{
    // Empty, bare and relative paths are all refused, as is an absolute path to a file that does
    // not exist.
    for (const char* path : {"", "korvhelper", "bin/korvhelper", "./korvhelper"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WinExec(path, {"sleep", "1"}, 0));
    }
    EXPECT_FALSE(WinExec(FromDiskPath(m_tmp.Path() / "missing"), {}, 0));
}

TEST_F(Process, FindsAndEndsByPathAndName)
{
    ASSERT_TRUE(WinExec(Program(), {"sleep", "30"}, 0));
    ASSERT_TRUE(WaitUntil([&] { return Running(); }));
    EXPECT_EQ(FindProcesses(m_name, ProcessMatch::FileName).size(), 1u);

    // Near misses match nothing.
    EXPECT_TRUE(FindProcesses(Program() + "x", ProcessMatch::FullPath).empty());
    // The temp folder is only a prefix of the full path, which is not enough for a match.
    EXPECT_TRUE(FindProcesses(m_tmp.Gbk(), ProcessMatch::FullPath).empty());
    EXPECT_TRUE(FindProcesses(m_name.substr(1), ProcessMatch::FileName).empty());
    // A full path never matches as a file name, and a bare name never matches as a full path.
    EXPECT_TRUE(FindProcesses(Program(), ProcessMatch::FileName).empty());
    EXPECT_TRUE(FindProcesses(m_name, ProcessMatch::FullPath).empty());

    // The sleep mode keeps the default SIGTERM handling, so it ends on the first request and the
    // count of ended processes is 1.
    EXPECT_EQ(EndProcesses(m_name, ProcessMatch::FileName), 1);
    EXPECT_FALSE(Running());
}

TEST_F(Process, KillsWhatIgnoresTheRequest)
{
    ASSERT_TRUE(WinExec(Program(), {"stubborn", "30"}, 0));
    ASSERT_TRUE(WaitUntil([&] { return Running(); }));
    // The stubborn mode ignores SIGTERM, so a count of 1 and nothing left running show that a
    // harder stop follows once the 100 wait runs out; the second call finds nothing and returns 0.
    EXPECT_EQ(EndProcesses(Program(), ProcessMatch::FullPath, 100), 1);
    EXPECT_FALSE(Running());
    EXPECT_EQ(EndProcesses(Program(), ProcessMatch::FullPath, 100), 0);
}

TEST_F(Process, NeverFindsTheCaller)
{
    // /proc/self/exe names this test binary, so this process would match the path; its own pid
    // must still never be listed.
    const std::string self = FromDiskPath(fs::read_symlink("/proc/self/exe"));
    for (pid_t pid : FindProcesses(self, ProcessMatch::FullPath))
        EXPECT_NE(pid, ::getpid());
}

TEST_F(Process, ArgumentsArriveUnchangedWithoutShell)
{
    const fs::path out = m_tmp.Path() / "args.txt";
    // The arguments hold non-ASCII text, a space, shell syntax and an empty string, and the helper
    // writes each on its own line, so any shell expansion, splitting or dropped argument shows in
    // the file.
    ASSERT_TRUE(WinExec(Program(), {"echo", FromDiskPath(out), "背单词", "two words", "$(id) `id` ;|&", ""}, 0));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(out); }));
    std::string text;
    ASSERT_TRUE(ReadWholeFile(FromDiskPath(out), text));
    // Command lines carry UTF-8 here.
    EXPECT_EQ(text, "\xE8\x83\x8C\xE5\x8D\x95\xE8\xAF\x8D\ntwo words\n$(id) `id` ;|&\n\n");
}

TEST(ProcessOs, VersionIsSensible)
{
    OsVersion version;
    ASSERT_TRUE(QueryOsVersion(version));
    EXPECT_FALSE(version.strSystem.empty());
    EXPECT_GT(version.nMajor, 0);
}

}  // namespace
