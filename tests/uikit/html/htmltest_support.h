/*
 * Records what reaches an HTML page's owner, for the HTML host tests. TestOwner registers handlers
 * for command, word-popup and right-click messages and appends each one to a public log.
 * MessageBoxLog installs an automatic answerer for as long as it lives and keeps every box.
 * TestHtmlCtrl counts print dialogs and custom context menus and takes its PDF path from the test.
 */
#pragma once

// A page owner and an HTML control that record what reaches them, for the HTML
// host tests.

#include "platform/messagebox.h"
#include "platform/window.h"
#include "uikit/html/htmlctrl.h"
#include "support/wait.h"

#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

class TestOwner : public Window {
public:
    TestOwner()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            // WPARAM is read as a pointer to the command string, and its text is copied into the
            // log.
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        OnMessage(WM_SHOW_WORD_POPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
            popups.push_back("show:" + *reinterpret_cast<const std::string*>(w));
            // Only the LPARAM of the latest show is kept.
            popupSender = l;
            return 0;
        });
        OnMessage(WM_HIDE_WORD_POPUP, [this](WPARAM, LPARAM) -> LRESULT {
            popups.push_back("hide");
            return 0;
        });
        OnMessage(WM_HTML_RIGHT_CLICK, [this](WPARAM w, LPARAM) -> LRESULT {
            rightClicks.push_back(static_cast<int>(w));
            return 0;
        });
        resize(800, 600);
    }

    // Exposes the protected OnMessage so that tests can install their own handlers, as the dialog
    // and object tests do.
    void OnMessagePublic(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn) { OnMessage(msg, std::move(fn)); }

    std::vector<std::string> commands;
    std::vector<std::string> popups;
    std::vector<int> rightClicks;
    LPARAM popupSender = 0;
};

// Answers every message box and keeps what it showed.
class MessageBoxLog {
public:
    MessageBoxLog()
        : m_answerer([this](const MessageBoxRequest& box) {
              boxes.push_back(box);
              texts.push_back(box.strText);
              // MB_TYPEMASK isolates the button set: only OK/Cancel boxes get nConfirmAnswer, and
              // every other box gets IDOK.
              return (box.nType & MB_TYPEMASK) == MB_OKCANCEL ? nConfirmAnswer : IDOK;
          })
    {
    }
    std::vector<MessageBoxRequest> boxes;
    std::vector<std::string> texts;
    int nConfirmAnswer = IDOK;

private:
    // Declared last, so the logs the lambda writes to are built before it is installed and outlive
    // it when the object is destroyed.
    ScopedMessageBoxAnswerer m_answerer;
};

class TestHtmlCtrl : public CHtmlCtrl {
public:
    using CHtmlCtrl::CHtmlCtrl;

    std::string strPdfPath;  // where ChoosePrinter sends the print job; "" cancels
    int nPrintDialogs = 0;
    int nCustomMenus = 0;

protected:
    BOOL ChoosePrinter(QPrinter& printer) override;
    void OnCustomContextMenu(const QPoint&) override { ++nCustomMenus; }
};
