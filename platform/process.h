#pragma once

// Starting, finding and ending programs. Nothing here goes through a shell:
// arguments reach the program as they are (converted from GBK to the UTF-8 of
// the system's command lines), and processes are matched by executable path.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Starts the program at the absolute GBK path `gbkPath` detached from this
// process, with `gbkArgs` as its arguments (GBK; the program receives them as
// UTF-8). `nCmdShow` is accepted for the callers' sake; programs here decide
// their own window state. False for a relative path or when the program cannot
// be started.
bool WinExec(std::string_view gbkPath, const std::vector<std::string>& gbkArgs, int nCmdShow);

enum class ProcessMatch {
    FullPath,  // the executable's absolute path equals the text exactly
    FileName,  // the executable's file name equals the text exactly
};

// Running processes of the current user whose executable matches, in pid order;
// never the calling process itself.
std::vector<pid_t> FindProcesses(std::string_view gbkText, ProcessMatch match);

// Asks every matching process to end (SIGTERM), waits up to `graceMs` for them,
// then kills those still running (SIGKILL). A pid is signalled only while it
// still runs the matching executable. Returns the number of processes ended.
int EndProcesses(std::string_view gbkText, ProcessMatch match, int graceMs = 2000);

struct OsVersion {
    std::string strSystem;   // "Linux"
    std::string strRelease;  // the kernel release, "6.1.0-13-amd64"
    int nMajor = 0;
    int nMinor = 0;
};
// False only when the system does not answer.
bool QueryOsVersion(OsVersion& version);
