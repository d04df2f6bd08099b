#pragma once

// CWaveOutput: one stretch of PCM played once through the default audio output,
// reporting when it has been played. It stands in for a wave-out device with one
// prepared buffer.

#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class QAudioSink;

class CWaveOutput : public QObject {
    Q_OBJECT
public:
    explicit CWaveOutput(QObject* pParent = nullptr);
    ~CWaveOutput() override;

    // Opens the default output with the format and starts playing `pcm`. False, with
    // the device closed, when there is no output device or it cannot be opened.
    [[nodiscard]] bool Start(int nChannels, int nSampleRate, int nBitsPerSample, QByteArray pcm);
    // Frames played so far of the current stretch.
    std::int64_t PlayedFrames() const;
    bool IsOpen() const { return m_pSink != nullptr; }
    // Stops and releases the device; the done callback is not called.
    void Close();

    // Called once the whole stretch has been played (or playing broke off).
    std::function<void()> m_onDone;

private:
    void OnStateChanged();

    std::unique_ptr<QAudioSink> m_pSink;
    QByteArray m_pcm;
    QBuffer m_buffer;
    int m_nSampleRate = 0;
};
