#pragma once

// Writes a whole reading lesson file (see common/readlesson.h) from memory: the
// caller fills name, description and sentences, then saves.

#include "common/lessons/readlesson.h"

#include <string>
#include <string_view>

class CCreateReadLesson {
public:
    virtual ~CCreateReadLesson() = default;

    // Writes Info with the given T and every sentence in key order, its texts trimmed
    // (the map itself is left as it is). The file is replaced whole or not at all;
    // false when it cannot be written.
    [[nodiscard]] bool Save(std::string_view strPath, int nT) const;

    std::string m_strName;
    std::string m_strDescription;
    ReadLessonItemMap m_mapItems;
};
