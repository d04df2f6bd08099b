#pragma once

// Reading lessons (".rls"): a text read sentence by sentence, with optional pictures,
// video, audio and timing. The file holds a top-level "Info" (name, description, T)
// beside a "Lesson" with one "Item" per sentence; texts are stored scrambled, each
// attribute with its own key (common/lessonkeys.h), except the picture name and the
// numbers. CReadLesson reads a whole file; CCreateReadLesson writes one.

#include <map>
#include <string>
#include <string_view>

// One sentence. Texts are GBK.
struct ReadLessonItem {
    int nNumber = 0;          // not stored in the file; 0 after reading
    int nBold = 0;            // B: nonzero shows the sentence in bold
    std::string strImage;     // I: picture file in the lesson type's "Images" folder
    std::string strVideo;     // V
    std::string strAudio;     // A: audio file in the lesson type's "Audio" folder
    std::string strEnglish;   // E
    std::string strChinese;   // C
    int nStartTime = 0;       // T1: milliseconds into the lesson's audio
    int nEndTime = 0;         // T2

    // Removes leading and trailing white space from the five texts.
    void Trim();

    bool operator==(const ReadLessonItem&) const = default;
};

// Sentences keyed 1, 2, 3 ... in sentence order.
using ReadLessonItemMap = std::map<int, ReadLessonItem>;

class CReadLesson {
public:
    virtual ~CReadLesson() = default;

    // False, with the object unchanged, when the file is missing or cannot be read. A
    // file that does not parse loads as a lesson without Info and without sentences:
    // name, description and T keep their values and the sentences are emptied.
    [[nodiscard]] bool Load(std::string_view strPath);

    int m_nT = 0;
    std::string m_strName;
    std::string m_strDescription;
    ReadLessonItemMap m_mapItems;
};
