#pragma once

// For tests that place a real control library in a page: the library registered
// from a private copy in a control registry of its own, and a window that owns a
// page and keeps the commands the page sends it.

#include "common/system/filehelpers.h"
#include "platform/component.h"
#include "platform/window.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"

#include <filesystem>
#include <string>
#include <vector>

class PrivateControlRegistry {
public:
    explicit PrivateControlRegistry(const std::filesystem::path& library)
        : m_env("XDG_CONFIG_HOME", (m_config.Path() / "config").string())
    {
        std::filesystem::copy_file(library, m_libraries.Path() / library.filename());
        m_nRegistered = RegisterControlsInFolder(m_libraries.Path().string());
    }

    // How many libraries registered: 1 when all went well.
    int Registered() const { return m_nRegistered; }
    // The folder of the copy, free for the test's own files too.
    const TempFolder& Folder() const { return m_libraries; }

private:
    TempFolder m_config;
    ScopedEnv m_env;
    TempFolder m_libraries;
    int m_nRegistered = 0;
};

class CommandPageWindow : public Window {
public:
    CommandPageWindow()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
    }

    // Shows the window at `size` with one page view filling it, loads the program's
    // page `strPage` and waits for its "Init" command. Null when it never came.
    CHtmlCtrl* ShowPage(const std::string& strPage, QSize size)
    {
        resize(size);
        auto* pHtml = new CHtmlCtrl(this);
        pHtml->setGeometry(QRect(QPoint(0, 0), size));
        show();
        pHtml->LoadPage(MakeResUrl(strPage), "Init");
        return WaitUntil([&] { return !commands.empty(); }) ? pHtml : nullptr;
    }

    std::vector<std::string> commands;
};
