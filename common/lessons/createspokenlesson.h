#pragma once

// Rewrites the English, Chinese and known flag of the sentences of one dialogue in an
// existing spoken lesson file (see common/spokenlesson.h). Dialogues and sentences are
// never added or removed there, and speaker and role stay as they are. The lessons that
// come with the program are written whole, once, when the program is built.

#include "common/lessons/spokenlesson.h"

#include <string>
#include <string_view>
#include <vector>

struct SpokenDialogue {
    std::string strName;  // GBK; "All" for the sentence set of a phrase book
    SpokenLessonItemMap items;
};

class CCreateSpokenLesson {
public:
    virtual ~CCreateSpokenLesson() = default;

    // The map holds the dialogue's sentences keyed 1 to n in file order, as a load of
    // the whole dialogue gives them; a sentence without an entry keeps its values. An
    // empty dialogue name selects the first dialogue of the file. False when the map
    // is empty, a name is refused, the file exists but cannot be read (it is then
    // left alone) or the file cannot be written. A missing dialogue writes the file
    // back unchanged; a missing file is created empty.
    bool SaveDialogue(std::string_view strBook, std::string_view strLesson, std::string_view strDialogue,
                      SpokenLessonItemMap items);

    // Writes a whole lesson file: the "Lesson" index of the dialogue names in list
    // order, then each dialogue with its sentences in map order. False, touching
    // nothing, without dialogues, with an empty or repeated dialogue name or a dialogue
    // without sentences; false when the file cannot be written. The file is replaced
    // whole or not at all.
    [[nodiscard]] static bool SaveLesson(std::string_view strPath, const std::vector<SpokenDialogue>& dialogues);
};
