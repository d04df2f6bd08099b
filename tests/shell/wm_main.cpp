// Runs the window-manager tests on a display of their own (a private Xvfb), so that
// no other test's windows take the focus or the stacking order from them, and with
// "--wm=openbox" under a real window manager on that display.

#include "shell/startup.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a helper program that ends with this process, whatever way it ends, and
// keeps no end of this process's output open (ctest waits for those to close).
pid_t Spawn(std::vector<std::string> args, int nKeepFd = -1)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid > 0 ? pid : 0;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
    const int nNull = open("/dev/null", O_RDWR);
    dup2(nNull, STDIN_FILENO);
    dup2(nNull, STDOUT_FILENO);
    dup2(nNull, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != nKeepFd)
            close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

class PrivateDisplay {
public:
    ~PrivateDisplay()
    {
        Stop(m_wm);
        Stop(m_server);
        std::error_code ec;
        std::filesystem::remove(m_readyFlag, ec);
    }

    // Starts the server (and the window manager) and points DISPLAY at it.
    bool Start(const std::string& strWindowManager)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1400x900x24", "-nolisten",
                          "tcp", "-noreset"},
                         fds[1]);
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        char c = 0;
        while (m_server && poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        if (strWindowManager.empty())
            return true;
        // The manager runs its start-up command once it manages the screen.
        m_readyFlag = std::filesystem::temp_directory_path() / ("korv-wm-ready-" + std::to_string(getpid()));
        m_wm = Spawn({strWindowManager, "--sm-disable", "--startup", "touch " + m_readyFlag.string()});
        for (int i = 0; m_wm && i < 1000 && !std::filesystem::exists(m_readyFlag); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(m_readyFlag);
    }

private:
    pid_t m_server = 0;
    pid_t m_wm = 0;
    std::filesystem::path m_readyFlag;
};

// ctest gives these tests no environment of their own (they are not korv_add_test
// targets), so they point home, configuration, cache, data and runtime folders at the
// build's test home themselves: the main window and the window manager would otherwise
// read and write the user's own settings.
void UseTestHome()
{
    const std::filesystem::path home = std::filesystem::path(KORV_BUILD_DIR) / "testhome";
    for (const auto& [name, dir] : {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                    std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_DATA_HOME", "data"},
                                    std::pair{"XDG_RUNTIME_DIR", "runtime"}})
        setenv(name, (home / dir).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    UseTestHome();
    bool bListing = false;
    std::string strWindowManager;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--gtest_list_tests")
            bListing = true;
        if (arg.starts_with("--wm=")) {
            strWindowManager = std::string(arg.substr(5));
            continue;
        }
        args.push_back(argv[i]);
    }
    int nArgs = static_cast<int>(args.size());
    PrivateDisplay display;
    if (bListing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (!display.Start(strWindowManager)) {
            std::fprintf(stderr, "cannot start a display%s%s\n", strWindowManager.empty() ? "" : " with ",
                         strWindowManager.c_str());
            return 1;
        }
    }
    RegisterProgramSchemes();
    int nResult = 0;
    {
        QApplication app(nArgs, args.data());
        // The main window's templates and the controls its templates name by class id,
        // as the program has them.
        PrepareProgram();
        ::testing::InitGoogleTest(&nArgs, args.data());
        nResult = RUN_ALL_TESTS();
    }
    return nResult;
}
