/*
 * Builds the byte image of a dictionary file from a header and the added records, and writes it to
 * disk. Serialize sorts the records and then fills three buffers in one pass: the record area, an
 * offset table holding one DWORD per record, and a map from word prefixes to record offsets. After
 * that pass it checks the header texts, fills in the header's count and sizes, and joins header,
 * prefix index, offset table and record area in that order. Save runs Serialize and then writes
 * the result in one atomic file write.
 */
#include "resources/dicts/dictwriter.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <map>

namespace {

// Writes the least significant byte first, so 0x01020304 is appended as 04 03 02 01.
void PutDword(std::string& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A one-byte length below 255, else 0xFF and a 16-bit length.
bool PutString(std::string& out, const std::string& s, std::string& error)
{
    // The two-byte form holds lengths up to 0xFFFE. Longer text fails here, before anything is
    // appended to out.
    if (s.size() >= 0xFFFF) {
        error = "text of " + std::to_string(s.size()) + " bytes is too long";
        return false;
    }
    // A 254-byte text gets the single length byte FE. A 300-byte text (0x012C) gets FF, 2C, 01,
    // low byte first.
    if (s.size() < 0xFF) {
        out.push_back(static_cast<char>(s.size()));
    } else {
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(s.size() & 0xFF));
        out.push_back(static_cast<char>(s.size() >> 8));
    }
    out += s;
    return true;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return s.rfind(prefix, 0) == 0;
}

} // namespace

CDictionaryWriter::CDictionaryWriter(DictionaryHeader header, bool withPrefixIndex)
    : m_header(std::move(header))
    , m_withPrefixIndex(withPrefixIndex)
{
}

bool CDictionaryWriter::Serialize(std::string& bytes, std::string& error)
{
    DictionaryHeader& h = m_header;
    // The first two characters of the type code choose both the sort and the kind of prefix key.
    // Any other code keeps the order of adding and gets the one-to-three-letter keys.
    const bool chinese = StartsWith(h.TypeCode, "01");
    const bool english = StartsWith(h.TypeCode, "00");
    // stable_sort keeps words that compare equal in the order they were added, and that order also
    // decides their record numbers.
    if (english)
        std::stable_sort(m_records.begin(), m_records.end(), [](const WordInfo& a, const WordInfo& b) {
            return str::CompareNoCase(a.strWord, b.strWord) < 0;
        });
    else if (chinese)
        std::stable_sort(m_records.begin(), m_records.end(),
                         [](const WordInfo& a, const WordInfo& b) { return a.strWord < b.strWord; });

    std::string area;
    std::string table;
    std::map<std::string, DWORD> prefixes;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const WordInfo& w = m_records[i];
        // The offset is taken before the record is written, so entry i of the offset table points
        // at the first byte of record i.
        const DWORD offset = static_cast<DWORD>(area.size());
        PutDword(table, offset);
        if (chinese) {
            // emplace keeps only the first entry for a key, and the records are already sorted.
            // The stored offset is therefore that of the first record with the prefix. Chinese
            // keys are the first two bytes; other keys are lower-cased prefixes, so "Apple" gives
            // "a", "ap" and "app".
            if (w.strWord.size() >= 2)
                prefixes.emplace(w.strWord.substr(0, 2), offset);
        } else {
            for (std::size_t n = 1; n <= 3 && n <= w.strWord.size(); ++n)
                prefixes.emplace(str::ToLower(w.strWord.substr(0, n)), offset);
        }
        // A record holds the word, its position number, the phonetic, the explanation, each
        // optional field the header enables in the order listed below, and last the level if the
        // header enables it.
        bool ok = PutString(area, w.strWord, error);
        PutDword(area, static_cast<DWORD>(i));
        ok = ok && PutString(area, w.strPhonetic, error) && PutString(area, w.strExplain, error);
        const std::pair<BYTE, const std::string*> optional[] = {
            {h.HasThirdField, &w.strThird},   {h.HasExamples, &w.strExamples},
            {h.HasRoots, &w.strRoots},        {h.HasForms, &w.strForms},
            {h.HasSynonyms, &w.strSynonyms},  {h.HasAntonyms, &w.strAntonyms},
            {h.HasEnglishExplanations, &w.strEnglishExplain},
        };
        // && stops at the first failed field, so nothing more is written and error keeps that
        // field's message.
        for (const auto& [present, field] : optional)
            ok = ok && (!present || PutString(area, *field, error));
        if (!ok) {
            error += " (word \"" + w.strWord + "\")";
            return false;
        }
        if (h.HasLevel)
            PutDword(area, static_cast<DWORD>(w.nLevel));
        // The check runs after every record, so an area beyond what a DWORD offset can reach fails
        // here instead of wrapping the offsets.
        if (area.size() > 0xFFFFFFFFu) {
            error = "record area beyond 4 GiB";
            return false;
        }
    }

    std::string index;
    if (m_withPrefixIndex) {
        // The index is a count followed by each key and its offset, in the map's byte-order key
        // order.
        PutDword(index, static_cast<DWORD>(prefixes.size()));
        for (const auto& [key, offset] : prefixes) {
            if (!PutString(index, key, error))
                return false;
            PutDword(index, offset);
        }
    }

    // Header texts use only the one-byte length form, so 254 bytes is the limit. Every failure
    // happens before bytes is cleared, which leaves the caller's buffer unchanged.
    for (const std::string* text : {&h.Text1, &h.Text2, &h.Text3, &h.Text4, &h.TypeCode, &h.Text6, &h.Text7})
        if (text->size() >= 0xFF) {
            error = "header text of 255 bytes or more";
            return false;
        }
    h.RecordCount = static_cast<DWORD>(m_records.size());
    h.IndexSize = static_cast<DWORD>(index.size());
    h.OffsetTableSize = static_cast<DWORD>(table.size());
    h.RecordAreaSize = static_cast<DWORD>(area.size());

    bytes.clear();
    for (const std::string* text : {&h.Text1, &h.Text2, &h.Text3, &h.Text4, &h.TypeCode, &h.Text6, &h.Text7})
        (void)PutString(bytes, *text, error);
    PutDword(bytes, h.DirectPrefixLength);
    PutDword(bytes, h.RecordCount);
    // Eight flag bytes, in the same order as the optional record fields, followed by the level
    // flag.
    for (BYTE flag : {h.HasThirdField, h.HasExamples, h.HasRoots, h.HasForms, h.HasSynonyms, h.HasAntonyms,
                      h.HasEnglishExplanations, h.HasLevel})
        bytes.push_back(static_cast<char>(flag));
    PutDword(bytes, h.IndexSize);
    PutDword(bytes, h.OffsetTableSize);
    PutDword(bytes, h.RecordAreaSize);
    // Without a prefix index this section is empty and IndexSize is 0.
    bytes += index;
    bytes += table;
    bytes += area;
    return true;
}

bool CDictionaryWriter::Save(const std::string& gbkPath, std::string& error)
{
    std::string bytes;
    if (!Serialize(bytes, error))
        return false;
    if (!WriteFileAtomic(gbkPath, bytes)) {
        error = "cannot write " + gbkPath;
        return false;
    }
    return true;
}
