/*
 * Lets one program instance reach another by window caption, using a per-user local socket. A
 * caption is hashed into a socket path in a private folder. CaptionListener serves that path and
 * answers each fixed-size Request with one Reply from its handler, while FindWindowByCaption and
 * SendMessageToCaption connect as clients. A mutex-guarded process-wide registry of listeners lets
 * a send on a listener's own thread call the handler directly instead of blocking on a socket it
 * would itself have to serve. Both ends check that the peer runs as the same user.
 */
#include "platform/ipc.h"

#include "platform/gbk.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr std::uint32_t kRequestMagic = 0x4B564D53;  // "KVMS"
constexpr std::uint32_t kReplyMagic = 0x4B564D52;    // "KVMR"

// Written and read as raw struct bytes, so both ends rely on the same layout: 24 bytes with no
// padding.
struct Request {
    std::uint32_t magic;
    std::uint32_t msg;
    std::uint64_t wParam;
    std::int64_t lParam;
};
// 16 bytes; `reserved` is sent as zero and keeps `result` 8-byte aligned without implicit padding.
struct Reply {
    std::uint32_t magic;
    std::uint32_t reserved;
    std::int64_t result;
};

// A connection that never completes its request is dropped after this long.
constexpr int kIdleConnectionMs = 10000;

// A folder only we can enter: it must be ours, a real folder, closed to others.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    // lstat refuses a symbolic link; the owner must be the real user, and the group and other bits
    // must be clear.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && (st.st_mode & 077) == 0;
}

std::string SocketFolder()
{
    // The runtime folder is used as is when it passes the test. Otherwise a per-user folder under
    // /tmp is made; if an existing one fails the test the result is empty, and every caption path
    // is then empty too.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/'
        && IsPrivateFolder(runtime))
        return runtime;
    const std::string fallback = "/tmp/korvane-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    return IsPrivateFolder(fallback) ? fallback : std::string();
}

bool PeerIsCurrentUser(QLocalSocket& socket)
{
    ucred cred {};
    socklen_t len = sizeof cred;
    // SO_PEERCRED gives the credentials of the process at the other end; a failed or short read
    // counts as a different user.
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0
        && len == sizeof cred && cred.uid == ::getuid();
}

// Listeners of this process, so that a message to our own window on the same
// thread is a direct call instead of waiting on ourselves.
struct LocalListener {
    // Holds the listener, the thread it started on and a copy of its handler, so a sender can call
    // the handler without touching the listener.
    CaptionListener* pListener;
    QThread* pThread;
    CaptionListener::Handler handler;
};
// Held only while the registry is read or changed, never while a handler runs.
std::mutex g_localMutex;
std::map<std::string, LocalListener>& LocalListeners()
{
    static std::map<std::string, LocalListener> listeners;
    return listeners;
}

bool ConnectToCaption(QLocalSocket& socket, std::string_view gbkCaption, int timeoutMs)
{
    const std::string path = CaptionSocketPath(gbkCaption);
    if (path.empty())
        return false;
    socket.connectToServer(QString::fromStdString(path));
    // A connection counts only when the listening end also runs as this user.
    return socket.waitForConnected(timeoutMs) && PeerIsCurrentUser(socket);
}

int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    // Clamped at zero, so a passed deadline reads as no time left rather than a negative timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

std::string CaptionSocketPath(std::string_view gbkCaption)
{
    const std::string folder = SocketFolder();
    if (folder.empty())
        return {};
    // Hashed as UTF-8 with SHA-256 and cut to 32 hex digits, so the socket name has a fixed length
    // and holds only hex characters, whatever the caption.
    const std::string utf8 = GbkToUtf8(gbkCaption);
    const QByteArray hash = QCryptographicHash::hash(QByteArray(utf8.data(), qsizetype(utf8.size())),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    return folder + "/korvane-caption-" + hash.toStdString();
}

CaptionListener::CaptionListener(QObject* parent) : QObject(parent) {}

CaptionListener::~CaptionListener()
{
    Stop();
}

bool CaptionListener::Start(std::string_view gbkCaption, Handler handler)
{
    // Restarting drops any earlier socket and registration first.
    Stop();
    const std::string path = CaptionSocketPath(gbkCaption);
    if (path.empty() || !handler)
        return false;
    {
        // Another live program owns the caption; a dead one's socket is replaced.
        QLocalSocket probe;
        // A connection within one second means another live listener holds the caption, so Start
        // fails. Otherwise any leftover socket file is removed before listening.
        probe.connectToServer(QString::fromStdString(path));
        if (probe.waitForConnected(1000))
            return false;
    }
    QLocalServer::removeServer(QString::fromStdString(path));

    auto server = std::make_unique<QLocalServer>();
    // UserAccessOption limits the socket file to this user; each connection is also checked by
    // peer credentials.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(QString::fromStdString(path)))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, &CaptionListener::OnNewConnection);
    m_server = std::move(server);
    m_strCaption = gbkCaption;
    m_handler = std::move(handler);
    std::lock_guard lock(g_localMutex);
    // Registered only after listen succeeds, so the registry names only listeners that are
    // serving.
    LocalListeners()[m_strCaption] = {this, QThread::currentThread(), m_handler};
    return true;
}

void CaptionListener::Stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(g_localMutex);
        auto it = LocalListeners().find(m_strCaption);
        // Only this listener's own entry is erased, in case another one has since registered the
        // same caption.
        if (it != LocalListeners().end() && it->second.pListener == this)
            LocalListeners().erase(it);
    }
    m_server->close();
    m_server.reset();
    m_strCaption.clear();
    m_handler = nullptr;
}

bool CaptionListener::IsListening() const
{
    return m_server && m_server->isListening();
}

void CaptionListener::OnNewConnection()
{
    // Drains every pending connection. Each socket is deleted later, on disconnect, rejection or
    // the idle timer.
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsCurrentUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // The timer has the socket as its context, so it does not fire for a socket already
        // deleted. Each connection gets kIdleConnectionMs in total, however active it is.
        QTimer::singleShot(kIdleConnectionMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void CaptionListener::OnReadyRead(QLocalSocket* socket)
{
    // Waits for a whole Request; readyRead fires again as more bytes arrive.
    if (socket->bytesAvailable() < qint64(sizeof(Request)))
        return;
    Request request {};
    // A short read or wrong magic drops the connection without a reply.
    if (socket->read(reinterpret_cast<char*>(&request), sizeof request) != qint64(sizeof request)
        || request.magic != kRequestMagic) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The handler may run a nested event loop, close the connection or even
    // destroy this listener; nothing of ours is touched after it unless alive.
    QPointer<QLocalSocket> alive(socket);
    // Copied first, so the handler outlives a Stop or destruction of this listener during the
    // call.
    const Handler handler = m_handler;
    const LRESULT result = handler ? handler(request.msg, WPARAM(request.wParam), LPARAM(request.lParam)) : 0;
    if (!alive)
        return;
    const Reply reply {kReplyMagic, 0, std::int64_t(result)};
    socket->write(reinterpret_cast<const char*>(&reply), sizeof reply);
    // One request per connection: after the reply the client is disconnected, which triggers
    // deleteLater.
    socket->disconnectFromServer();
}

bool FindWindowByCaption(std::string_view gbkCaption, int timeoutMs)
{
    {
        std::lock_guard lock(g_localMutex);
        // A listener of this process answers at once, on any thread, without a socket.
        if (LocalListeners().count(std::string(gbkCaption)))
            return true;
    }
    QLocalSocket socket;
    const bool found = ConnectToCaption(socket, gbkCaption, timeoutMs);
    // Only whether the connect succeeded matters; nothing is sent.
    socket.abort();
    return found;
}

bool SendMessageToCaption(std::string_view gbkCaption, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult,
                          int timeoutMs)
{
    CaptionListener::Handler direct;
    {
        std::lock_guard lock(g_localMutex);
        auto it = LocalListeners().find(std::string(gbkCaption));
        // The direct call happens only on the listener's own thread. From another thread the
        // request goes through the socket and that thread's event loop.
        if (it != LocalListeners().end() && it->second.pThread == QThread::currentThread())
            direct = it->second.handler;
    }
    if (direct) {
        const LRESULT result = direct(msg, wParam, lParam);
        if (pResult)
            *pResult = result;
        return true;
    }

    // One deadline covers writing and reading. The connect may still take the full timeout,
    // leaving less for the rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QLocalSocket socket;
    if (!ConnectToCaption(socket, gbkCaption, timeoutMs))
        return false;
    const Request request {kRequestMagic, msg, std::uint64_t(wParam), std::int64_t(lParam)};
    socket.write(reinterpret_cast<const char*>(&request), sizeof request);
    if (!socket.waitForBytesWritten(RemainingMs(deadline)))
        return false;
    // Loops because one readyRead may deliver fewer bytes than a whole Reply.
    while (socket.bytesAvailable() < qint64(sizeof(Reply))) {
        const int left = RemainingMs(deadline);
        if (left == 0 || !socket.waitForReadyRead(left))
            return false;
    }
    Reply reply {};
    // A short or mismatched reply fails the send, and *pResult is written only on success.
    if (socket.read(reinterpret_cast<char*>(&reply), sizeof reply) != qint64(sizeof reply) || reply.magic != kReplyMagic)
        return false;
    if (pResult)
        *pResult = LRESULT(reply.result);
    return true;
}
