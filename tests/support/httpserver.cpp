#include "httpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TestHttpServer::TestHttpServer()
{
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname then reads back which one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listenFd, 16) != 0 || getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_nPort = ntohs(addr.sin_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    // The flag is set before any join, because each loop only notices it at its next 20 ms poll.
    // The accept thread is joined first, so no connection thread is added while the list is
    // walked.
    m_bStopping = true;
    m_acceptThread.join();
    for (auto& t : m_connections)
        t.join();
    close(m_listenFd);
}

void TestHttpServer::Handle(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[path] = std::move(handler);
}

void TestHttpServer::ServeFile(const std::string& path, const std::string& body)
{
    Handle(path, [body](const Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(200, "OK", "Content-Type: application/octet-stream\r\n", body));
    });
}

std::string TestHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

void TestHttpServer::AcceptLoop()
{
    while (!m_bStopping) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void TestHttpServer::Serve(int fd)
{
    std::string request;
    char buffer[4096];
    // Reading stops at the end of the headers and does not wait for a request body. It also stops
    // when the client closes.
    while (request.find("\r\n\r\n") == std::string::npos && !m_bStopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /a.mp3 HTTP/1.1" the path is "/a.mp3", and any query string stays part of it. A
    // request without two spaces gives an empty path.
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    const std::string path =
        first == std::string::npos || second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_handlers.find(path);
        if (it != m_handlers.end())
            handler = it->second;
    }
    // The loop is needed because send may write only part of the bytes. MSG_NOSIGNAL turns a
    // closed peer into a false return instead of SIGPIPE.
    const Send send = [fd](const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
    // The handler was copied out under the lock, so a slow handler does not block Handle or other
    // connections.
    if (handler)
        handler(send, m_bStopping);
    else
        send(HttpAnswer(404, "Not Found", "", "missing"));
    // Shutting down the write side tells the client that the answer is complete.
    shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes away.
    while (!m_bStopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        if (recv(fd, buffer, sizeof buffer, 0) <= 0)
            break;
    }
    close(fd);
}

// Each header in `headers` must end in "\r\n". For example, HttpAnswer(404, "Not Found", "",
// "missing") gives Content-Length: 7.
std::string HttpAnswer(int status, const std::string& reason, const std::string& headers, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}
