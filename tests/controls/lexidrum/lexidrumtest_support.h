#pragma once

// An application folder with installed dictionaries for the word-list control, and
// a parent window that records the control's selection notices.

#include "common/wrappers/lexidrumwrapctrl.h"
#include "platform/window.h"
#include "support/tempfolder.h"

#include <string>
#include <utility>
#include <vector>

// The English-keyed test dictionary: a few words the tests name, then "w0000" to
// "w0399" so that the list is long enough to scroll.
std::vector<std::string> EnglishTestWords();
std::vector<std::string> ChineseTestWords();
inline constexpr int kFillerWords = 400;

// Writes Dicts/<id>.dic and Dicts/Index.txt with the given lines into `folder`.
void WriteEnglishDictionary(const TempFolder& folder, const std::string& id);
void WriteChineseDictionary(const TempFolder& folder, const std::string& id);
void WriteIndex(const TempFolder& folder, const std::string& text);

// A window that keeps every WM_WORDLIST_NOTIFY it is sent.
class NotifyRecorder : public Window {
public:
    NotifyRecorder()
    {
        OnMessage(WM_WORDLIST_NOTIFY, [this](WPARAM w, LPARAM l) -> LRESULT {
            notices.emplace_back(w, l);
            return 0;
        });
    }
    std::vector<std::pair<WPARAM, LPARAM>> notices;
};
