/*
 * Starts, finds and ends programs by what /proc reports for each process. FindProcesses walks
 * /proc and keeps the numeric entries that belong to the calling user and are not this process. It
 * compares each one's exe link with the form Wanted gives the text. EndProcesses signals the pids
 * FindProcesses returns and polls them through that same comparison until they stop matching.
 * WinExec passes an absolute program and its converted arguments to QProcess, and QueryOsVersion
 * reads uname.
 */
#include "platform/process.h"

#include "platform/fileio.h"
#include "platform/gbk.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The executable a process runs now; empty when it is gone, is a zombie or
// belongs to someone we may not look at.
fs::path ExecutableOf(pid_t pid)
{
    std::error_code ec;
    // Reading /proc/<pid>/exe fails once the process is gone, so a pid that has exited counts as
    // matching nothing.
    fs::path exe = fs::read_symlink(fs::path("/proc") / std::to_string(pid) / "exe", ec);
    return ec ? fs::path() : exe;
}

bool Matches(const fs::path& exe, const fs::path& wanted, ProcessMatch match)
{
    if (exe.empty())
        return false;
    return match == ProcessMatch::FullPath ? exe == wanted : exe.filename() == wanted;
}

// The form /proc reports: links and "." / ".." resolved where the file exists.
fs::path Wanted(std::string_view gbkText, ProcessMatch match)
{
    fs::path wanted = ToDiskPath(gbkText);
    // A file name must have no directory part: "app" is kept, while "bin/app" gives an empty path,
    // which FindProcesses treats as matching nothing.
    if (match == ProcessMatch::FileName)
        return wanted.filename() == wanted ? wanted : fs::path();
    if (!wanted.is_absolute())
        return {};
    std::error_code ec;
    // weakly_canonical resolves links and "." or ".." as far as the path exists; when it fails,
    // the text is compared as written.
    fs::path canonical = fs::weakly_canonical(wanted, ec);
    return ec ? wanted : canonical;
}

bool StillMatches(pid_t pid, const fs::path& wanted, ProcessMatch match)
{
    return Matches(ExecutableOf(pid), wanted, match);
}

}  // namespace

bool WinExec(std::string_view gbkPath, const std::vector<std::string>& gbkArgs, int /*nCmdShow*/)
{
    const fs::path program = ToDiskPath(gbkPath);
    if (!program.is_absolute())
        return false;
    QStringList args;
    for (const std::string& arg : gbkArgs)
        args << GbkToQString(arg);
    return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

std::vector<pid_t> FindProcesses(std::string_view gbkText, ProcessMatch match)
{
    std::vector<pid_t> found;
    const fs::path wanted = Wanted(gbkText, match);
    if (wanted.empty())
        return found;
    const uid_t uid = ::getuid();
    const pid_t self = ::getpid();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        // Only entries whose whole name is a number are processes, so "self" or "12a" are skipped.
        auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (err != std::errc() || end != name.data() + name.size() || pid == self)
            continue;
        struct stat st {};
        // The owner of the /proc/<pid> entry is the process's user, and it is compared with the
        // real user id.
        if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != uid)
            continue;
        if (Matches(ExecutableOf(pid), wanted, match))
            found.push_back(pid);
    }
    std::sort(found.begin(), found.end());
    return found;
}

int EndProcesses(std::string_view gbkText, ProcessMatch match, int graceMs)
{
    // The same wanted path FindProcesses uses, so the running check below compares each pid
    // against it.
    const fs::path wanted = Wanted(gbkText, match);
    std::vector<pid_t> pids = FindProcesses(gbkText, match);
    int ended = 0;
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);

    auto running = [&](pid_t pid) { return StillMatches(pid, wanted, match); };
    // A negative grace period counts as 0, so the wait loop ends at once and the SIGKILL pass
    // follows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(graceMs, 0));
    while (std::any_of(pids.begin(), pids.end(), running) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    for (pid_t pid : pids) {
        // Checked again right before the kill, so a pid taken over by another
        // program in between is left alone.
        if (running(pid))
            ::kill(pid, SIGKILL);
    }
    // Up to one more second, polled every 20 ms, for the killed processes to stop matching.
    const auto killDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::any_of(pids.begin(), pids.end(), running) && std::chrono::steady_clock::now() < killDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (pid_t pid : pids)
        if (!running(pid))
            ++ended;
    return ended;
}

bool QueryOsVersion(OsVersion& version)
{
    struct utsname uts {};
    if (::uname(&uts) != 0)
        return false;
    version.strSystem = uts.sysname;
    version.strRelease = uts.release;
    const std::string_view release = version.strRelease;
    // For "6.1.0-13-amd64", nMajor becomes 6 and the digits after the first dot give nMinor 1; a
    // release that does not start with digits leaves both fields as they were.
    auto [dot, ec] = std::from_chars(release.data(), release.data() + release.size(), version.nMajor);
    if (ec == std::errc() && dot < release.data() + release.size() && *dot == '.')
        std::from_chars(dot + 1, release.data() + release.size(), version.nMinor);
    return true;
}
