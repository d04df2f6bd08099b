#pragma once

// TestSoundServer: a private PulseAudio daemon for one test process, so that
// recording and playback run against a real sound server on a machine without a
// sound card. Its default source plays a WAV fixture over and over at the fixture's
// own rate; its default sink takes whatever is played and discards it.
//
//   TestSoundServer server;
//   ASSERT_TRUE(server.Start(wavPath)) << server.Error();
//   ... record or play through Qt Multimedia ...
//
// Start it before the first use of Qt Multimedia in the process: Qt connects to the
// sound server once and keeps that connection. Start sets PULSE_SERVER and
// PULSE_RUNTIME_PATH for the process; Stop (or the destructor) ends the daemon and
// puts both back. The daemon runs with its own runtime, state and home folders and
// no system configuration, also as root.

#include "support/tempfolder.h"

#include <QProcess>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TestSoundServer {
public:
    TestSoundServer();
    ~TestSoundServer();
    TestSoundServer(const TestSoundServer&) = delete;
    TestSoundServer& operator=(const TestSoundServer&) = delete;

    // `wavPath`: an 8- or 16-bit PCM WAV that the default source plays in a loop;
    // empty for a server whose only source is the sink's monitor. False, with
    // Error() saying why, when the daemon does not come up.
    [[nodiscard]] bool Start(const std::filesystem::path& wavPath = {});
    void Stop();

    const std::string& Error() const { return m_strError; }
    // "unix:<socket>", the value PULSE_SERVER gets.
    std::string ServerAddress() const;

private:
    bool Fail(std::string strWhy);
    bool LoadFixture(const std::filesystem::path& wavPath);
    void Feed(int fd);

    std::unique_ptr<TempFolder> m_folder;
    QProcess m_daemon;
    std::string m_strError;
    std::optional<ScopedEnv> m_server;
    std::optional<ScopedEnv> m_runtime;

    // The fixture, fed into the source's pipe from a thread of its own.
    std::vector<char> m_samples;
    int m_nSampleRate = 0;
    int m_nChannels = 0;
    int m_nBitsPerSample = 0;
    std::thread m_feeder;
    std::atomic<bool> m_bStopFeeding{false};
};
