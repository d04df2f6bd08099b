#pragma once

// The working part of the speech control: four voices (English male, English
// female, Chinese male, Chinese female) found by the names in the settings, one
// current voice through which every text goes, and the ready-made WAV files that
// stand in when no voice is current.

#include "controls/voxtrel/speechvoice.h"
#include "platform/types.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

class QSoundEffect;

class CSpeechEngine {
public:
    enum VoiceIndex { EnglishMale, EnglishFemale, ChineseMale, ChineseFemale };
    enum CacheMode { CacheWord = 0, CacheDialogue = 1 };

    CSpeechEngine();
    ~CSpeechEngine();
    CSpeechEngine(const CSpeechEngine&) = delete;
    CSpeechEngine& operator=(const CSpeechEngine&) = delete;

    // Reads the four names from [Speech] of the settings file and selects the
    // installed voices; a name no installed voice of its kind has becomes empty, and
    // for English the main voice of the American or British setting is tried then.
    BOOL Init(const std::string& strAppFolder, const std::string& strSettingsFile);
    BOOL Speak(const std::string& strText, BOOL bIsXml, BOOL bSync, BOOL bInterrupt);
    BOOL Stop();
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile, BOOL bIsXml);
    double GetDuration(const std::string& strText);
    BOOL SetRate(long nRate);
    void SelectEnglishVoice(long nType);
    void SetCurrentVoice(const std::string& strName);
    std::string GetCurrentVoice() const;
    BOOL IsChineseVoice() const;
    BOOL SetNotifyWindow(HWND hWnd);
    BOOL GetEvent(int& nId);
    BOOL GetStatus(int& nStart, int& nEnd);
    void SetSpokenInfo(const std::string& strBook, const std::string& strLesson, long nIndex);

    void SetCacheMode(CacheMode mode);
    CacheMode GetCacheMode() const;
    std::string GetVoiceName(VoiceIndex index) const;

    // The ready-made WAV file of a text (word mode) or of the dialogue context
    // (dialogue mode); empty when the names would leave their folder.
    std::string CachePath(const std::string& strText) const;

private:
    CSpeechVoice* CurrentVoice();
    BOOL PlayCacheFile(const std::string& strPath);

    mutable std::recursive_mutex m_mutex;  // export threads save and measure too
    CacheMode m_nCacheMode = CacheWord;
    std::string m_strBook;
    std::string m_strLesson;
    long m_nIndex = -1;
    std::string m_strAppFolder;
    std::array<CSpeechVoice, 4> m_voices;
    std::string m_strCurrentVoice;
    std::array<std::string, 4> m_names;
    std::unique_ptr<QSoundEffect> m_pCacheSound;
};
