/*
 * Records into m_pcm through m_buffer, a QBuffer bound to it for the object's lifetime, which the
 * QAudioSource writes into while it runs. Open only checks that an input device exists. Record
 * creates the source and Stop destroys it. Save writes a header from MakePcmWaveHeader followed by
 * the whole frames. Fail stores a message and returns false, so failures read as return Fail(...).
 */
#include "platform/soundrecorder.h"

#include "platform/fileio.h"
#include "platform/waveheader.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QSaveFile>

CSoundRecorder::CSoundRecorder()
{
    m_buffer.setBuffer(&m_pcm);
}

CSoundRecorder::~CSoundRecorder()
{
    Close();
}

bool CSoundRecorder::Fail(const char* pszMessage)
{
    m_strLastError = pszMessage;
    return false;
}

bool CSoundRecorder::Open()
{
    Close();
    m_strLastError.clear();
    if (QMediaDevices::defaultAudioInput().isNull())
        return Fail(kNoDeviceMessage);
    m_bOpen = true;
    return true;
}

bool CSoundRecorder::Record()
{
    if (!m_bOpen)
        return Fail(kNotOpenMessage);
    Stop();
    m_strLastError.clear();
    // The default may have changed since Open: take the one there is now.
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return Fail(kNoDeviceMessage);
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    m_pcm.clear();
    // Truncate, together with the cleared array, starts each recording from an empty buffer.
    m_buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_pSource = std::make_unique<QAudioSource>(device, format);
    m_pSource->start(&m_buffer);
    // A source that stopped at once could not open the device; Stop releases it before the failure
    // is reported.
    if (m_pSource->error() != QAudio::NoError || m_pSource->state() == QAudio::StoppedState) {
        Stop();
        return Fail(kCannotRecordMessage);
    }
    return true;
}

void CSoundRecorder::Stop()
{
    if (m_pSource) {
        m_pSource->stop();
        m_pSource.reset();
    }
    m_buffer.close();
}

bool CSoundRecorder::Save(const std::string& strPath)
{
    m_strLastError.clear();
    // Whole frames only: a cut sample at the end would shift nothing but is no sample.
    const qsizetype nBytes = m_pcm.size() - m_pcm.size() % (kChannels * kBitsPerSample / 8);
    if (nBytes <= 0)
        return Fail(kNothingRecordedMessage);
    const CanonicalWaveHeader header =
        MakePcmWaveHeader(kChannels, kSampleRate, kBitsPerSample, static_cast<std::uint32_t>(nBytes));
    QSaveFile file(QString::fromStdString(ToDiskPath(strPath).string()));
    const bool bWritten = file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
        && file.write(m_pcm.constData(), nBytes) == nBytes && file.commit();
    // The && chain skips commit after any failed write, and without a commit QSaveFile discards
    // its temporary.
    return bWritten || Fail(kCannotSaveMessage);
}

void CSoundRecorder::Close()
{
    Stop();
    m_pcm.clear();
    m_bOpen = false;
}

std::int64_t CSoundRecorder::GetRecordedMilliseconds() const
{
    // The rate is 32000 bytes a second, so 48000 bytes give 1500 ms; multiplying by 1000 before
    // dividing keeps the fraction.
    return m_pcm.size() * 1000 / (kSampleRate * kChannels * kBitsPerSample / 8);
}
