#include "controls/undulon/waveoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

CWaveOutput::CWaveOutput(QObject* pParent) : QObject(pParent) {}

CWaveOutput::~CWaveOutput()
{
    Close();
}

bool CWaveOutput::Start(int nChannels, int nSampleRate, int nBitsPerSample, QByteArray pcm)
{
    Close();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setChannelCount(nChannels);
    format.setSampleRate(nSampleRate);
    format.setSampleFormat(nBitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    m_pSink = std::make_unique<QAudioSink>(device, format);
    m_nSampleRate = nSampleRate;
    m_pcm = std::move(pcm);
    m_buffer.setBuffer(&m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_pSink->start(&m_buffer);
    if (m_pSink->error() != QAudio::NoError || m_pSink->state() == QAudio::StoppedState) {
        Close();
        return false;
    }
    // Queued: the done callback closes the sink, which must not happen inside its own signal.
    connect(m_pSink.get(), &QAudioSink::stateChanged, this, &CWaveOutput::OnStateChanged, Qt::QueuedConnection);
    return true;
}

std::int64_t CWaveOutput::PlayedFrames() const
{
    return m_pSink ? m_pSink->processedUSecs() * m_nSampleRate / 1000000 : 0;
}

void CWaveOutput::Close()
{
    if (!m_pSink)
        return;
    m_pSink->disconnect(this);
    m_pSink->stop();
    m_pSink.reset();
    m_buffer.close();
    m_pcm.clear();
}

void CWaveOutput::OnStateChanged()
{
    // Idle: the buffer ran dry, so all of it has been played. Stopped: the stream
    // broke off (the device went away).
    const QAudio::State state = m_pSink ? m_pSink->state() : QAudio::StoppedState;
    if (state != QAudio::IdleState && state != QAudio::StoppedState)
        return;
    if (m_onDone)
        m_onDone();
}
