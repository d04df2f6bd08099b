#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP/1.1 server for download tests: one thread accepts, one thread
// per connection answers, each request by the handler registered for its path.
class TestHttpServer {
public:
    // Writes the raw answer; returns false to stop (the client went away).
    using Send = std::function<bool(const std::string& bytes)>;
    using Handler = std::function<void(const Send& send, const std::atomic<bool>& stopping)>;

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Handle(const std::string& path, Handler handler);
    // A 200 answer with Content-Length and the body.
    void ServeFile(const std::string& path, const std::string& body);

    std::string Url(const std::string& path) const;
    int Port() const { return m_nPort; }

private:
    void AcceptLoop();
    void Serve(int fd);

    int m_listenFd = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStopping{false};
    std::mutex m_mutex;
    std::map<std::string, Handler> m_handlers;
    std::vector<std::thread> m_connections;
    std::thread m_acceptThread;
};

std::string HttpAnswer(int status, const std::string& reason, const std::string& headers, const std::string& body);
