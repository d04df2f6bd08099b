#pragma once

// CHelpWindow: the program's help. The help is a folder of pages ("Help/" of the
// application folder); a topic is a page's path inside it, such as
// "Html/word/index.html". The window shows one topic at a time and follows links
// between the pages; it never leaves the folder.

#include "platform/window.h"

#include <filesystem>
#include <string>

class IHtmlBrowser;
class QWebEngineView;

class CHelpWindow : public Window {
    Q_OBJECT
public:
    explicit CHelpWindow(const std::string& strHelpFolder, QWidget* pParent = nullptr);
    ~CHelpWindow() override;

    // The page of a topic inside the help folder (letter case of the names ignored);
    // empty when the topic is not a path inside the folder or names no file.
    static std::filesystem::path TopicPage(const std::string& strHelpFolder, const std::string& strTopic);

    // Opens the topic's page; a topic without a page shows a short notice instead.
    // FALSE in that case.
    BOOL ShowTopic(const std::string& strTopic);

    // The program's one help window, made on first use, opened at the topic and
    // brought to the front. It belongs to the modal window that asks (or the active
    // one): that window would otherwise block its input, a window manager keeps it
    // above its owner, and it is deleted with its owner, before the web profile.
    static CHelpWindow* Open(const std::string& strAppFolder, const std::string& strTopic);

    // Esc and Alt+F4 close the window, also where no window manager does it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    QWebEngineView* View() const;
    const std::string& HelpFolder() const { return m_strHelpFolder; }

private:
    std::string m_strHelpFolder;
    IHtmlBrowser* m_pBrowser = nullptr;
};
