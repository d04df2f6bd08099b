#pragma once

// Messages between programs: a window that other programs find by its caption
// listens on a local socket of the current user, and a sender delivers a
// (message, wParam, lParam) triple to it and waits for the LRESULT, as a
// SendMessage to another program's window does.
//
// The socket lives in $XDG_RUNTIME_DIR (or a private folder /tmp/korvane-<uid>),
// is named from a hash of the caption, is accessible to its owner only, and both
// ends check that the peer runs as the same user.

#include "platform/types.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLocalServer;
class QLocalSocket;

// Socket path (on disk, UTF-8) of a GBK caption; empty when no private folder
// for sockets can be found or made.
std::string CaptionSocketPath(std::string_view gbkCaption);

// Makes a caption findable while the object lives. Messages are handled on the
// thread that called Start, from its event loop.
class CaptionListener : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    explicit CaptionListener(QObject* parent = nullptr);
    ~CaptionListener() override;

    // False when another live program already listens for the caption or the
    // socket cannot be made. A socket left behind by a program that died is
    // replaced. Calling Start again moves the listener to the new caption.
    [[nodiscard]] bool Start(std::string_view gbkCaption, Handler handler);
    void Stop();
    bool IsListening() const;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    std::unique_ptr<QLocalServer> m_server;
    std::string m_strCaption;
    Handler m_handler;
};

// True when a window with this caption listens now.
bool FindWindowByCaption(std::string_view gbkCaption, int timeoutMs = 2000);

// Delivers the message and waits at most `timeoutMs` for the answer. False when
// no window has the caption, the peer is not the current user, or no answer came
// in time. A caption listened for on this very thread is called directly.
bool SendMessageToCaption(std::string_view gbkCaption, UINT msg, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult = nullptr, int timeoutMs = 5000);
