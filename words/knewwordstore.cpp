/*
 * Keeps the known words in two kinds of store file that must agree: per-key list files that carry
 * each word's date and review fields, and per-month date files that list words under the day they
 * became known. Every method opens the file it needs through CStoreDoc, edits it and saves it, so
 * nothing is held between calls. Adding writes the month entry before the list entry; removing
 * takes the date from the list entry to find the month entry. Loading and counting walk every
 * month file day by day.
 */
#include "words/knewwordstore.h"

#include "platform/strutil.h"
#include "common/stores/storedoc.h"
#include "words/wordrecordstore.h"

namespace {

// The "W" element of a month file at the cursor, as a record learnt on `day` (a date
// "yyyy-mm-dd").
KnewWordRecord ReadMonthEntry(const CStoreDoc& doc, const std::string& day)
{
    KnewWordRecord record;
    record.strWord = doc.GetAttribute("V");
    record.strPhonetic = doc.GetAttribute("P");
    record.strExplain = doc.GetAttribute("E");
    // The learn time joins the day and the entry's time of day, so its first ten characters are
    // the date that RemoveWordRecord uses.
    record.strLearnTime = day + " " + doc.GetAttribute("T");
    return record;
}

// Enters the "All" of a month file, from its top, and the element of day `nDay`.
bool EnterDay(CStoreDoc& doc, int nDay)
{
    // The same document is searched for each day in turn, so every search restarts from the top;
    // the chain stops at the first missing element.
    doc.Rewind();
    return doc.FindElement("All") && doc.EnterElement() && doc.FindElement("D" + std::to_string(nDay)) &&
           doc.EnterElement();
}

} // namespace

void CKnewWordStore::SetRootFolder(std::string strAppFolder)
{
    m_strFolder = strAppFolder + "Report/KnewWord/";
}

void CKnewWordStore::AddWord(std::string word, std::string phonetic, std::string explain, std::string date)
{
    str::Trim(word);
    if (word.empty() || explain.empty())
        return;
    str::Replace(explain, "#", ";");
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!doc.CanSave())
        return;
    // The count from EnterWordList is raised only for a new key, and it is written back as the
    // list's V after leaving the entry.
    int nCount = EnterWordList(doc);
    if (!doc.FindElement(key)) {
        if (date.empty())
            date = Now("%Y-%m-%d");
        // Without its month entry the word would be known but listed on no day.
        if (!WriteMonthFileEntry(m_strFolder, word, date, true, phonetic, explain, Now("%H:%M:%S")))
            return;
        doc.AddElement(key);
        doc.SetAttribute("D", date);
        ++nCount;
    }
    doc.LeaveElement();
    doc.SetIntAttribute("V", nCount);
    doc.Save();
}

void CKnewWordStore::RemoveWord(std::string word)
{
    str::Trim(word);
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    std::string date;
    // The list entry yields the date whose month entry is removed; a word not in the list leaves
    // both files untouched.
    if (!doc.CanSave() || !RemoveListEntry(doc, key, date))
        return;
    WriteMonthFileEntry(m_strFolder, word, date, false, "", "", "");
    doc.Save();
}

void CKnewWordStore::RemoveWordRecord(KnewWordRecord record)
{
    if (record.strWord.empty())
        return;
    // The month entry is removed first, using the date in the learn time's first ten characters,
    // even when the list file has no entry for the word.
    WriteMonthFileEntry(m_strFolder, record.strWord, str::Left(record.strLearnTime, 10), false, "", "", "");
    const std::string key = MakeStoreWordKey(record.strWord);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, record.strWord));
    std::string date;
    if (doc.CanSave() && RemoveListEntry(doc, key, date))
        doc.Save();
}

BOOL CKnewWordStore::IsKnown(std::string word)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return FALSE;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    int nCount = 0;
    return FindListEntry(doc, key, nCount) ? TRUE : FALSE;
}

void CKnewWordStore::SetReviewResult(std::string word, int nStage, std::string state, std::string time)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    // Only a file whose "List" root is found is changed; a key missing from it gets a new entry
    // without a D date.
    if (!doc.CanSave() || !doc.FindElement("List"))
        return;
    doc.EnterElement();
    if (!doc.FindElement(key))
        doc.AddElement(key);
    if (time.empty())
        time = Now("%Y-%m-%d %H:%M:%S");
    doc.SetIntAttribute("RT", nStage);
    doc.SetAttribute("RS", state);
    doc.SetAttribute("DT", time);
    doc.LeaveElement();
    // The history gets the result only when the known word took it.
    if (doc.Save() && m_pWordRecordStore)
        m_pWordRecordStore->AddReviewResult(word, nStage, state);
}

void CKnewWordStore::GetReviewState(std::string word, int& nStage, std::string& state, std::string& time)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    int nCount = 0;
    if (!FindListEntry(doc, key, nCount))
        return;
    nStage = str::ToInt(doc.GetAttribute("RT"));
    state = doc.GetAttribute("RS");
    time = doc.GetAttribute("DT");
}

KnewWordRecordMap CKnewWordStore::LoadAllWords()
{
    KnewWordRecordMap map;
    if (m_strFolder.empty())
        return map;
    for (const std::string& path : ListStoreFiles(m_strFolder + "Date")) {
        std::string name = path.substr(path.rfind('/') + 1);
        // The directory and the four-character extension are cut off, leaving "yyyymm", which
        // becomes the month "yyyy-mm".
        name.resize(name.size() - 4);
        const std::string month = str::Left(name, 4) + "-" + str::Right(name, 2);
        CStoreDoc doc(path);
        for (int nDay = 1; nDay <= 31; ++nDay) {
            if (!EnterDay(doc, nDay))
                continue;
            const std::string day = month + str::Format("-%02d", nDay);
            // Each FindElement moves on to the next "W" of the day, so the loop visits every entry
            // once.
            while (doc.FindElement("W")) {
                KnewWordRecord record = ReadMonthEntry(doc, day);
                // Each word's review fields come from its list file, which is opened once per
                // word.
                GetReviewState(record.strWord, record.nReviewStage, record.strReviewState, record.strReviewTime);
                map[str::ToLower(record.strWord)] = std::move(record);
            }
        }
    }
    return map;
}

void CKnewWordStore::LoadDayWords(std::string date, KnewWordNumberMap& map, bool bAppend)
{
    if (!bAppend)
        map.clear();
    if (date.empty() || m_strFolder.empty())
        return;
    CStoreDoc doc(MakeMonthFilePath(m_strFolder, date));
    if (!doc.FindElement("All") || !doc.EnterElement() || !doc.FindElement(MakeDayElementName(date)) ||
        !doc.EnterElement())
        return;
    while (doc.FindElement("W")) {
        // Keys continue from the map's size, so appending three words to a map of two gives keys
        // 3, 4 and 5.
        const int nKey = static_cast<int>(map.size()) + 1;
        map[nKey] = ReadMonthEntry(doc, date);
    }
}

void CKnewWordStore::CountWordsPerDay(DateCountMap& map)
{
    if (m_strFolder.empty())
        return;
    for (const std::string& path : ListStoreFiles(m_strFolder + "Date")) {
        // The last ten characters are "yyyymm.xml", split into year and month for the date key.
        const std::string name = str::Right(path, 10);
        CStoreDoc doc(path);
        for (int nDay = 1; nDay <= 31; ++nDay) {
            if (!EnterDay(doc, nDay))
                continue;
            // Leaving the day's contents puts the cursor back on the day element, whose V count is
            // read; days without a positive count are left out.
            doc.LeaveElement();
            const int nCount = str::ToInt(doc.GetAttribute("V"));
            if (nCount > 0)
                map[str::Format("%s-%s-%02d", str::Left(name, 4).c_str(), str::Mid(name, 4, 2).c_str(), nDay)] = nCount;
        }
    }
}

void CKnewWordStore::UpdateMonthFile(std::string word, std::string date, int nAdd, std::string phonetic,
                                     std::string explain)
{
    // Any nonzero nAdd adds the entry, stamped with the current time of day.
    WriteMonthFileEntry(m_strFolder, word, date, nAdd != 0, phonetic, explain, Now("%H:%M:%S"));
}
