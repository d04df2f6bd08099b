/*
 * Keeps per-word error counts in word files, plus a per-first-character index of the words that
 * ever had an error. AddError raises the "T<kind>" count in the word's element. It adds the word
 * to the index only when that element was just created and the save succeeded. LoadErrorCounts
 * reads back the kinds the constructor registered. GetReviewErrorWords walks the index files for A
 * to Z and keeps the words whose counts show a review error. Each call opens, changes and saves
 * its own document.
 */
#include "words/worderrorstore.h"

#include "platform/fileio.h"
#include "platform/strutil.h"
#include "common/stores/storedoc.h"

namespace {

// The letter index file of a word: its first character as the caller wrote it. Empty
// for a first character that cannot be a file name.
std::string MakeIndexPath(const std::string& strFolder, const std::string& word)
{
    // CharLength takes the whole first character, so a multi-byte first character names its own
    // index file. A name that JoinPlainName rejects yields an empty path.
    const std::string first = word.substr(0, str::CharLength(word, 0));
    return JoinPlainName(strFolder + "Index", first + ".xml").value_or(std::string());
}

} // namespace

CWordErrorStore::CWordErrorStore()
{
    // This list fixes which counts LoadErrorCounts reads. An error of a kind outside the list is
    // still counted in the file but is never read back.
    for (int nKind : {0, 1, 2, 3, 10, 11, 12, 13, 1000, 1001, 1002, 1004, 1007, 1015, 1030, 1060, 1100, 1180})
        m_ErrorKindNames[nKind] = "T" + std::to_string(nKind);
}

void CWordErrorStore::SetRootFolder(std::string strAppFolder)
{
    m_strFolder = strAppFolder + "Report/WordError/";
}

void CWordErrorStore::AddError(std::string word, std::string phonetic, std::string explain, int nKind)
{
    const std::string key = MakeStoreWordKey(word);
    // An empty word, or one that gives no store key, is dropped without any record.
    if (word.empty() || key.empty())
        return;
    const std::string name = "T" + std::to_string(nKind);
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    // When the document cannot be saved, nothing is written and the caller is not told.
    if (!doc.CanSave())
        return;
    if (!doc.FindElement("List"))
        doc.AddElement("List");
    doc.EnterElement();
    bool bNew = false;
    if (!doc.FindElement(key)) {
        doc.AddElement(key);
        bNew = true;
    }
    // The stored count is read as an integer and written back one higher.
    doc.SetIntAttribute(name, str::ToInt(doc.GetAttribute(name)) + 1);
    doc.LeaveElement();
    // Indexed once, when its element is created; a word whose count was not saved is
    // indexed by its next error.
    if (doc.Save() && bNew)
        AddToIndex(word, phonetic, explain);
}

void CWordErrorStore::AddToIndex(std::string word, std::string phonetic, std::string explain)
{
    if (word.empty() || m_strFolder.empty())
        return;
    CStoreDoc doc(MakeIndexPath(m_strFolder, word));
    if (!doc.CanSave())
        return;
    if (!doc.FindElement("List"))
        doc.AddElement("List");
    doc.EnterElement();
    // A new "V" element is appended without looking for an existing one, so a second call for the
    // same word adds a second entry.
    doc.AddElement("V");
    doc.SetAttribute("W", word);
    doc.SetAttribute("P", phonetic);
    doc.SetAttribute("E", explain);
    doc.LeaveElement();
    doc.Save();
}

BOOL CWordErrorStore::LoadErrorCounts(std::string word, WordErrorRecord& record)
{
    const std::string key = MakeStoreWordKey(word);
    if (word.empty() || key.empty())
        return FALSE;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    // The chain stops at the first missing step and returns FALSE with the record unchanged.
    if (!doc.FindElement("List") || !doc.EnterElement() || !doc.FindElement(key))
        return FALSE;
    // Every registered kind gets an entry in counts, whether or not the file holds that attribute.
    for (const auto& [nKind, name] : m_ErrorKindNames)
        record.counts[nKind] = str::ToInt(doc.GetAttribute(name));
    return TRUE;
}

int CWordErrorStore::GetReviewErrorWords(KnewWordNumberMap& map)
{
    if (m_strFolder.empty())
        return static_cast<int>(map.size());
    // Only the index files named by the single letters A to Z are opened, each through the same
    // MakeIndexPath that the writer uses.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        CStoreDoc doc(MakeIndexPath(m_strFolder, std::string(1, letter)));
        if (!doc.FindElement("List") || !doc.EnterElement())
            continue;
        while (doc.FindElement("V")) {
            WordErrorRecord errors;
            errors.strWord = doc.GetAttribute("W");
            // Each index entry reloads its word file. An entry indexed twice would be appended
            // twice.
            if (!LoadErrorCounts(errors.strWord, errors) || !HasReviewError(errors))
                continue;
            KnewWordRecord record;
            record.strWord = errors.strWord;
            record.strPhonetic = doc.GetAttribute("P");
            record.strExplain = doc.GetAttribute("E");
            // Numbering carries on from the map's size: a map holding keys 1 to 4 receives 5, 6
            // and so on.
            map[static_cast<int>(map.size()) + 1] = std::move(record);
        }
    }
    return static_cast<int>(map.size());
}

BOOL HasReviewError(WordErrorRecord record)
{
    // Every value from 1000 to 1180 is tested, not only the registered stages. The record is a
    // copy, so the zero entries that operator[] inserts never reach the caller.
    for (int n = 1000; n <= 1180; ++n)
        if (record.counts[n] > 0)
            return TRUE;
    return FALSE;
}
