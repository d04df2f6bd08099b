#pragma once

// How the game and learning pages speak: through the program's text-to-speech control,
// or through what a test puts in its place. Every member does nothing (or answers 0)
// when there is no control.

#include <functional>
#include <string>

class CVoxtrelCtrl;

struct WordSpeaker {
    std::function<void(const std::string&)> speak;      // the word, interrupting what is spoken
    std::function<double(const std::string&)> duration;  // its speaking time in seconds
    std::function<void()> stop;
    std::function<void(int)> setEnglishVoice;

    void Speak(const std::string& strText) const { if (speak) speak(strText); }
    double Duration(const std::string& strText) const { return duration ? duration(strText) : 0.0; }
    void Stop() const { if (stop) stop(); }
    void SetEnglishVoice(int nVoice) const { if (setEnglishVoice) setEnglishVoice(nVoice); }
};

// The speaker of the program's control; an empty speaker for null.
WordSpeaker MakeControlSpeaker(CVoxtrelCtrl* pSpeech);
