#pragma once

// What the dictionary window, the word pop-up and the new-word book reach of the
// program: the main dictionary index, the new-word book, the known-word list, the
// program's one speech control and the help. The main window fills it once at its
// creation; tests fill it with their own objects.

#include "common/lessons/wordinfo.h"

#include <functional>
#include <memory>
#include <string>

class CDictionaryIndex;
class CNewWordStore;
class CVoxtrelCtrl;
class QWidget;

// The speech calls these windows make. Without a speech control nothing is spoken.
class CWordSpeaker {
public:
    virtual ~CWordSpeaker() = default;
    virtual void Speak(const std::string& strText) = 0;   // a word: recorded voice first
    virtual void Speak2(const std::string& strText) = 0;  // a sentence: synthesised
    virtual void SetEnglishVoice(int nVoice) = 0;
    virtual void SetEnglishMaleVoice() = 0;
    virtual std::string GetCurrentVoice() = 0;
    virtual void SetVoice(const std::string& strVoice) = 0;
};

// The speaker over the program's text-to-speech control, by dispatch id; every call
// speaks with the flags "not XML, not synchronous, interrupt".
class CVoxtrelSpeaker : public CWordSpeaker {
public:
    explicit CVoxtrelSpeaker(CVoxtrelCtrl* pSpeech) : m_pSpeech(pSpeech) {}
    void Speak(const std::string& strText) override;
    void Speak2(const std::string& strText) override;
    void SetEnglishVoice(int nVoice) override;
    void SetEnglishMaleVoice() override;
    std::string GetCurrentVoice() override;
    void SetVoice(const std::string& strVoice) override;

private:
    CVoxtrelCtrl* m_pSpeech;
};

struct VocabularyServices {
    CDictionaryIndex* pDict = nullptr;
    CNewWordStore* pNewWords = nullptr;
    std::unique_ptr<CWordSpeaker> pSpeaker;
    // The known-word list: marks a word as known, with today's date.
    std::function<void(const std::string& word, const std::string& phonetic, const std::string& explain)> addKnownWord;
    // Gives a known word the review stage -1 (no review yet).
    std::function<void(const std::string& word)> clearReview;
    // Opens the help at a topic.
    std::function<void(const std::string& strTopic)> showHelp;
    // Opens the product's web site over a window (the recitation strip's logo).
    std::function<void(QWidget* pOwner)> openProductWebSite;
    // Exports words as spoken MP3 files under a title; empty while the export is missing.
    std::function<void(const WordInfoMap& words, const std::string& strTitle)> exportMp3;
};

// The process-wide services; the main window fills them before it creates the windows.
VocabularyServices& Vocabulary();

// The speaker of the services, or one that stays silent.
CWordSpeaker& VocabularySpeaker();
