#pragma once

// Spoken lessons (".sls" under "Spoken/<book>/" of the application folder): one or
// more dialogues, each a top-level element named by the dialogue's name scrambled,
// holding one "I" per sentence with speaker voice S, role R, English E, Chinese C and
// the known flag K. CSpokenLesson reads the sentences of one dialogue.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One sentence. Texts are GBK.
struct SpokenLessonItem {
    std::string strRole;     // R: the speaker's name shown with the line
    int nSex = 0;            // S: voice of the speaker, 0 male, 1 female
    std::string strEnglish;  // E
    std::string strChinese;  // C
    int nKnown = 1;          // K: 0 while the learner still practises the sentence

    bool operator==(const SpokenLessonItem&) const = default;
};

// Sentences keyed 1, 2, 3 ... in the order loaded.
using SpokenLessonItemMap = std::map<int, SpokenLessonItem>;

// "<application folder>Spoken/<book>/<lesson>.sls"; nothing when the book or lesson
// name is not a plain name (separators, "..", absolute), so that no name from a
// lesson list reaches outside the lesson folder.
std::optional<std::string> MakeSpokenLessonPath(std::string_view strBook, std::string_view strLesson);

class CSpokenLesson {
public:
    virtual ~CSpokenLesson() = default;

    // Points the reader at the lesson's file; false (and no file) when a name is
    // refused by MakeSpokenLessonPath.
    bool SetPath(std::string_view strBook, std::string_view strLesson);
    const std::string& GetPath() const { return m_strPath; }

    // Fills the map with the dialogue's sentences, or with only those not yet known
    // (K 0) when bAll is false; an empty name reads the dialogue "All". False, with
    // the map empty, when the file or the dialogue is missing or unreadable.
    bool LoadDialogue(std::string_view strDialogue, SpokenLessonItemMap& items, bool bAll);
    // The dialogue names of the file's "Lesson" index, unscrambled, in file order (the
    // word books keep their lesson index the same way); empty for a missing file.
    int GetLessonNames(std::vector<std::string>& names) const;

private:
    std::string m_strPath;
};
