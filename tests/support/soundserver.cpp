/*
 * Runs a private PulseAudio daemon for a test. Start writes a startup script into a fresh
 * temporary folder, launches the daemon with its own home, config, runtime and state folders, and
 * waits for its socket to appear. After a successful Start, PULSE_SERVER and PULSE_RUNTIME_PATH
 * point this process at it. Playback goes to a null sink named discard. Recording reads either
 * that sink's monitor or, when a WAV fixture was loaded, a pipe source that a feeder thread fills
 * with the fixture in a loop at real-time pace. Stop runs from Fail, from the destructor and at
 * the start of every Start, and undoes these steps.
 */
#include "support/soundserver.h"

#include "common/audio/wavefile.h"
#include "platform/fileio.h"
#include "support/wait.h"

#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartBoundMs = 15000;
constexpr int kFeedChunkMs = 20;

std::string Text(const std::filesystem::path& path)
{
    return path.string();
}

}  // namespace

TestSoundServer::TestSoundServer() = default;

TestSoundServer::~TestSoundServer()
{
    Stop();
}

bool TestSoundServer::Fail(std::string strWhy)
{
    m_strError = std::move(strWhy);
    Stop();
    return false;
}

std::string TestSoundServer::ServerAddress() const
{
    // Empty until Start has made the folder. The path matches the socket that the script makes the
    // daemon open.
    return m_folder ? "unix:" + Text(m_folder->Path() / "runtime" / "native") : std::string();
}

bool TestSoundServer::LoadFixture(const std::filesystem::path& wavPath)
{
    CWaveFile wave;
    const DWORD nBytes = wave.Open(FromDiskPath(wavPath));
    const WAVEFORMATEX* pFormat = nBytes ? wave.GetFormat() : nullptr;
    if (!pFormat || pFormat->wFormatTag != WAVE_FORMAT_PCM
        || (pFormat->wBitsPerSample != 16 && pFormat->wBitsPerSample != 8))
        return false;
    m_nSampleRate = static_cast<int>(pFormat->nSamplesPerSec);
    m_nChannels = pFormat->nChannels;
    m_nBitsPerSample = pFormat->wBitsPerSample;
    // This trims to whole frames: with 16-bit stereo (nBlockAlign 4), 1002 bytes become 1000. The
    // feeder's byte loop therefore wraps exactly at a frame boundary.
    m_samples.resize(nBytes - nBytes % pFormat->nBlockAlign);
    return !m_samples.empty() && wave.Read(m_samples.data(), DWORD(m_samples.size())) == m_samples.size();
}

bool TestSoundServer::Start(const std::filesystem::path& wavPath)
{
    Stop();
    m_strError.clear();
    // The script picks the pipe source or the monitor by whether samples are loaded.
    if (!wavPath.empty() && !LoadFixture(wavPath))
        return Fail("the fixture " + Text(wavPath) + " is no 8- or 16-bit PCM WAV");

    m_folder = std::make_unique<TempFolder>();
    const std::filesystem::path base = m_folder->Path();
    for (const char* name : {"runtime", "state", "home", "config"})
        std::filesystem::create_directory(base / name);
    // The daemon refuses a runtime folder that others may enter.
    std::filesystem::permissions(base / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const std::filesystem::path socket = base / "runtime" / "native";
    const std::filesystem::path fifo = base / "source.fifo";

    // The socket comes last: once it exists, the source, the sink and the defaults
    // are all in place.
    std::ofstream script(base / "server.pa");
    // ".fail" makes any failing later line abort the daemon, so a bad module shows up as no socket
    // plus a log.
    script << ".fail\n";
    if (!m_samples.empty())
        script << "load-module module-pipe-source source_name=fixture file=" << Text(fifo)
               << " format=" << (m_nBitsPerSample == 16 ? "s16le" : "u8") << " rate=" << m_nSampleRate
               << " channels=" << m_nChannels << "\n";
    script << "load-module module-null-sink sink_name=discard\n"
           << "set-default-sink discard\n"
           << (m_samples.empty() ? "set-default-source discard.monitor\n" : "set-default-source fixture\n")
           << "load-module module-native-protocol-unix socket=" << Text(socket) << " auth-anonymous=1\n";
    script.close();
    if (!script)
        return Fail("cannot write the server script");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("PULSE_SERVER");
    env.remove("DISPLAY");
    env.insert("HOME", QString::fromStdString(Text(base / "home")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(Text(base / "config")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Text(base / "runtime")));
    env.insert("PULSE_RUNTIME_PATH", QString::fromStdString(Text(base / "runtime")));
    env.insert("PULSE_STATE_PATH", QString::fromStdString(Text(base / "state")));
    m_daemon.setProcessEnvironment(env);
    // To a file, not a pipe: a daemon that logs more than a pipe holds would stall.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.setStandardOutputFile(QString::fromStdString(Text(base / "server.log")));
    m_daemon.start("pulseaudio", {"-n", "-F", QString::fromStdString(Text(base / "server.pa")), "--daemonize=no",
                                  "--system=false", "--exit-idle-time=-1", "--use-pid-file=false",
                                  "--realtime=false", "--high-priority=false", "--log-target=stderr",
                                  "--log-level=error"});
    if (!m_daemon.waitForStarted(kStartBoundMs))
        return Fail("pulseaudio did not start (is it installed?)");
    // The wait ends on either the socket or the daemon's exit, so a daemon that dies early does
    // not cost the full 15 s.
    const bool bUp = WaitUntil(
        [&] { return std::filesystem::exists(socket) || m_daemon.state() == QProcess::NotRunning; }, kStartBoundMs);
    if (!bUp || m_daemon.state() == QProcess::NotRunning) {
        std::ifstream log(base / "server.log");
        return Fail("pulseaudio did not come up: "
                    + std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()));
    }

    // These variables are set only once the socket answers, so a failed Start leaves this
    // process's environment as it was.
    m_server.emplace("PULSE_SERVER", ServerAddress());
    m_runtime.emplace("PULSE_RUNTIME_PATH", Text(base / "runtime"));
    if (!m_samples.empty()) {
        m_bStopFeeding = false;
        m_feeder = std::thread([this, fifo] {
            // A nonblocking open for writing fails when the FIFO has no reader. The pipe source,
            // loaded before the socket, should already hold it. On failure the thread ends and the
            // source stays silent.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                return;
            Feed(fd);
            ::close(fd);
        });
    }
    return true;
}

void TestSoundServer::Feed(int fd)
{
    // A write after the daemon died must fail with EPIPE here, not end the test
    // program by SIGPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    // Chunks of the loop at the fixture's own rate: the source has no clock of its
    // own and passes the samples on as fast as they come.
    const std::size_t nFrameBytes = std::size_t(m_nChannels) * (m_nBitsPerSample / 8);
    // Frames are truncated before multiplying by the frame size. For example, 44100 Hz 16-bit
    // stereo gives 882 frames × 4 = 3528 bytes per chunk.
    const std::size_t nChunkBytes = std::size_t(m_nSampleRate) * kFeedChunkMs / 1000 * nFrameBytes;
    std::vector<char> chunk(nChunkBytes);
    std::size_t nLoopPos = 0;
    auto due = std::chrono::steady_clock::now();
    while (!m_bStopFeeding) {
        for (char& byte : chunk) {
            // The index wraps byte by byte, so the fixture repeats without a gap.
            byte = m_samples[nLoopPos];
            nLoopPos = (nLoopPos + 1) % m_samples.size();
        }
        std::size_t nWritten = 0;
        while (nWritten < chunk.size() && !m_bStopFeeding) {
            const ssize_t n = ::write(fd, chunk.data() + nWritten, chunk.size() - nWritten);
            if (n > 0) {
                nWritten += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd writable{fd, POLLOUT, 0};
                ::poll(&writable, 1, 50);
            } else {
                return;
            }
        }
        due += std::chrono::milliseconds(kFeedChunkMs);
        // Sleeping until an absolute deadline keeps time spent writing from adding drift, and a
        // late chunk is followed by shorter sleeps.
        std::this_thread::sleep_until(due);
    }
}

void TestSoundServer::Stop()
{
    // The feeder checks the flag at least every 50 ms, and it is joined before the folder holding
    // its FIFO is removed.
    m_bStopFeeding = true;
    if (m_feeder.joinable())
        m_feeder.join();
    if (m_daemon.state() != QProcess::NotRunning) {
        // The daemon gets SIGTERM with a 5 s grace, then SIGKILL.
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    // The environment is restored before the folder it names is deleted.
    m_server.reset();
    m_runtime.reset();
    m_folder.reset();
}
