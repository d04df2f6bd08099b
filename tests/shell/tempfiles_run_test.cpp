#include "support/tempfolder.h"
#include "support/wait.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What someone other than the user could read, change or replace below `root`, a
// temporary folder that every user may enter: an entry that is not the user's, and
// one that others reach (every folder on the way lets them pass) and may read or
// write. Each with the reason.
std::vector<std::string> OpenToOthers(const fs::path& root)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        const std::string name = fs::relative(path, root).string();
        if (st.st_uid != ::geteuid())
            found.push_back(name + ": owned by user " + std::to_string(st.st_uid));
        bool bReached = true;
        for (fs::path folder = path.parent_path(); folder != root && bReached; folder = folder.parent_path()) {
            struct stat up {};
            bReached = ::lstat(folder.c_str(), &up) == 0 && (up.st_mode & 011) != 0;
        }
        if (bReached && (st.st_mode & 066) != 0)
        {
            std::ostringstream mode;
            mode << std::oct << (st.st_mode & 0777);
            found.push_back(name + ": mode " + mode.str());
        }
    }
    return found;
}

bool HasFolderNamed(const fs::path& root, const std::string& name)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name && it->is_directory(ec))
            return true;
    return false;
}

bool HasCaptionSocket(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("korvane-caption-"))
            return true;
    return false;
}

// The web engine's helper processes run as children of the program once its first
// page view is made.
bool HasWebEngineChild(qint64 nPid)
{
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        std::ifstream stat(it->path() / "stat");
        std::string strLine;
        if (!std::getline(stat, strLine))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
        const std::size_t nClose = strLine.rfind(')');
        if (nClose == std::string::npos)
            continue;
        std::istringstream rest(strLine.substr(nClose + 1));
        std::string strState;
        qint64 nParent = 0;
        rest >> strState >> nParent;
        if (nParent != nPid)
            continue;
        std::ifstream cmdline(it->path() / "cmdline");
        std::string strCommand((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        if (strCommand.find("QtWebEngineProcess") != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

// The program itself, started from an application folder of the test's own with the
// system's temporary folder pointing at an empty folder: once it is up (its pages
// have made their recording folders and the main window can be found), and after it
// has gone, nothing there is open to another user.
TEST(KorvaneRun, LeavesNothingInTheTemporaryFolderThatOthersCouldReadOrReplace)
{
    TempFolder app;
    TempFolder temp;
    TempFolder runtime;
    fs::permissions(runtime.Path(), fs::perms::owner_all);
    // The temporary folder as the system has it: every user may write there.
    fs::permissions(temp.Path(), fs::perms::all | fs::perms::sticky_bit);

    const fs::path built(KORV_APP_DIR);
    std::error_code ec;
    fs::create_hard_link(built / "Korvane", app.Path() / "Korvane", ec);
    if (ec)
        ASSERT_TRUE(fs::copy_file(built / "Korvane", app.Path() / "Korvane"));
    // What the program only reads is shared with the build; what it may write is its own.
    for (const char* pShared : {"Skin", "Dicts", "Word", "Help", "OCX", "DLL", "libkorv_htmlengine.so"})
        if (fs::exists(built / pShared))
            fs::create_symlink(built / pShared, app.Path() / pShared);
    for (const char* pOwn : {"Audio", "Read", "Spoken"})
        if (fs::exists(built / pOwn))
            fs::copy(built / pOwn, app.Path() / pOwn, fs::copy_options::recursive);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(temp.Path().string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((runtime.Path() / "config").string()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString((app.Path() / "Korvane").string()), {});
    ASSERT_TRUE(process.waitForStarted(10000));

    // The film and dialogue pages make their recording folders when the main window
    // makes them; the main window then listens for the other programs, and its first
    // page brings up the web engine.
    const bool bUp = WaitUntil(
        [&] {
            return process.state() == QProcess::NotRunning ||
                   (HasFolderNamed(temp.Path(), "Media") && HasFolderNamed(temp.Path(), "Spoken") &&
                    HasCaptionSocket(runtime.Path()) && HasWebEngineChild(process.processId()));
        },
        120000);
    EXPECT_TRUE(bUp && process.state() == QProcess::Running) << "the program did not come up";
    std::vector<std::string> open = OpenToOthers(temp.Path());
    EXPECT_TRUE(open.empty()) << "while running:\n" << ::testing::PrintToString(open);

    process.terminate();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    open = OpenToOthers(temp.Path());
    EXPECT_TRUE(open.empty()) << "after the end:\n" << ::testing::PrintToString(open);
}
