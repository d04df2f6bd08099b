#pragma once

// Writer of the ".dic" dictionary files that CDictionaryIndex reads: the program
// itself never writes one; the build's data generator and the tests do.

#include "common/lessons/wordinfo.h"
#include "vocabulary/dictionaryindex.h"

#include <string>
#include <vector>

class CDictionaryWriter {
public:
    // `header` gives the type code, the header texts, the direct prefix length and
    // which optional fields every record carries; sizes and the count are computed.
    explicit CDictionaryWriter(DictionaryHeader header, bool withPrefixIndex = true);

    void Add(const WordInfo& record) { m_records.push_back(record); }
    std::size_t Count() const { return m_records.size(); }

    // Sorts the records by the type code's comparison ("00…" case-insensitive, "01"
    // byte order; any other code keeps the order of adding), numbers them from 0 and
    // lays out header, prefix index, offset table and records. False with a reason
    // when a text does not fit its length field.
    [[nodiscard]] bool Serialize(std::string& bytes, std::string& error);
    [[nodiscard]] bool Save(const std::string& gbkPath, std::string& error);

private:
    DictionaryHeader m_header;
    bool m_withPrefixIndex;
    std::vector<WordInfo> m_records;
};
