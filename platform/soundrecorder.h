#pragma once

// CSoundRecorder: records the default sound input into memory and saves it as a
// PCM WAV file with the canonical 44-byte header, which the waveform control reads.
// It stands in for the "WAVEAudio" device the pages drive with open, record, stop,
// save and close. The input device is held only between Record and Stop.
//
//   CSoundRecorder recorder;
//   if (!recorder.Open() || !recorder.Record()) ShowError(recorder.GetLastError());
//   ... later, on the user-interface thread's event loop ...
//   recorder.Stop();
//   recorder.Save(strRecordPath);
//   recorder.Close();
//
// Samples arrive through the event loop, so the thread that records must keep
// running it. Messages are GBK texts for the user.

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>

class QAudioSource;

class CSoundRecorder {
public:
    // The program's recordings: 16 kHz, 16-bit, mono.
    static constexpr int kSampleRate = 16000;
    static constexpr int kChannels = 1;
    static constexpr int kBitsPerSample = 16;

    static constexpr const char* kNoDeviceMessage = "没有找到录音设备，请检查麦克风是否已连接。";
    static constexpr const char* kCannotRecordMessage = "无法打开录音设备，录音失败。";
    static constexpr const char* kNotOpenMessage = "录音设备尚未打开。";
    static constexpr const char* kNothingRecordedMessage = "没有录到声音。";
    static constexpr const char* kCannotSaveMessage = "无法保存录音文件。";

    CSoundRecorder();
    ~CSoundRecorder();
    CSoundRecorder(const CSoundRecorder&) = delete;
    CSoundRecorder& operator=(const CSoundRecorder&) = delete;

    // Finds the default input device; false, with a message, when there is none.
    [[nodiscard]] bool Open();
    // Drops what was recorded before and starts recording; false, with a message,
    // when the device is not open or cannot be started.
    [[nodiscard]] bool Record();
    // Stops recording and releases the input device; what was recorded stays.
    void Stop();
    // Writes what was recorded to `strPath` (GBK) through a temporary file renamed
    // over it, so a failed save leaves any earlier file whole. False, with a
    // message, when nothing was recorded or the file cannot be written.
    [[nodiscard]] bool Save(const std::string& strPath);
    // Stops and forgets the device and the recording.
    void Close();

    bool IsOpen() const { return m_bOpen; }
    bool IsRecording() const { return m_pSource != nullptr; }
    // Bytes recorded so far (2 a sample).
    std::int64_t GetRecordedBytes() const { return m_pcm.size(); }
    std::int64_t GetRecordedMilliseconds() const;
    const std::string& GetLastError() const { return m_strLastError; }

private:
    bool Fail(const char* pszMessage);

    bool m_bOpen = false;
    std::unique_ptr<QAudioSource> m_pSource;
    QByteArray m_pcm;
    QBuffer m_buffer;
    std::string m_strLastError;
};
