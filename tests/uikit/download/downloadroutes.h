/*
 * Supplies the download tests' server content. PatternBody builds a repeatable body of any length,
 * and AddDownloadRoutes registers fixed files, redirects and raw replies on a TestHttpServer. The
 * raw handlers send bodies that disagree with their own headers (too short, too long or with no
 * Content-Length), so the client's size checks can be exercised. /slow streams until the client
 * leaves or the server stops.
 */
#pragma once

#include "support/httpserver.h"

#include <chrono>
#include <string>
#include <thread>

// The answers the download tests ask the loopback server for.
inline std::string PatternBody(size_t size)
{
    std::string body(size, '\0');
    // Byte i is 'a' + i % 26, so a size of 28 gives the alphabet followed by "ab".
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + i % 26);
    return body;
}

inline void AddDownloadRoutes(TestHttpServer& server)
{
    using Send = TestHttpServer::Send;
    server.ServeFile("/a.txt", "alpha");
    server.ServeFile("/b.bin", PatternBody(5000));
    server.ServeFile("/big.bin", PatternBody(300000));
    server.Handle("/redirect", [](const Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(302, "Found", "Location: /a.txt\r\n", ""));
    });
    server.Handle("/loop", [](const Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(302, "Found", "Location: /loop\r\n", ""));
    });
    server.Handle("/to-ftp", [](const Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(302, "Found", "Location: ftp://127.0.0.1/a.txt\r\n", ""));
    });
    server.Handle("/drop", [](const Send& send, const std::atomic<bool>&) {
        // Promises 1000 bytes but sends only 100 and returns, a truncated body.
        send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + PatternBody(100));
    });
    server.Handle("/longer", [](const Send& send, const std::atomic<bool>&) {
        // Declares 10 bytes and sends 100000, far more than the header allows.
        send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n" + PatternBody(100000));
    });
    server.Handle("/nolength", [](const Send& send, const std::atomic<bool>&) {
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + PatternBody(3000));
    });
    // Trickles a large body until the client goes away.
    server.Handle("/slow", [](const Send& send, const std::atomic<bool>& stopping) {
        // A failed send means the client is already gone, so the handler returns at once.
        // Otherwise it sends 1000-byte chunks 5 ms apart until stopping is set or a send fails.
        if (!send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n"))
            return;
        const std::string chunk = PatternBody(1000);
        while (!stopping && send(chunk))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}
