/*
 * Stores each word's learning and test results in per-word documents, with a timed history and a
 * per-day file of the words answered. SetLearnResult and SetTestResult share SetResult. It picks
 * the "L" or "T" attribute prefixes by whether seconds were given, updates the count, error and
 * last-letter attributes, then appends a history element and updates the day file before saving.
 * AddReviewResult stores a review stage in the history without touching any counter.
 * GetWordResults and GetWordHistory read this back, ResetWordResults zeroes the counters but keeps
 * the history, and CountWordsPerDay gathers the day totals.
 */
#include "words/wordrecordstore.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "common/stores/storedoc.h"

#include <algorithm>

namespace {

// These types are the only ones GetWordResults reads and ResetWordResults clears. Counters written
// for any other type stay in the file unread.
constexpr int kLearnTypes[] = {0, 1, 2, 3};
constexpr int kTestTypes[] = {10, 11, 12, 13};

// For example, Name("LR", 2) gives "LR2".
std::string Name(const char* pPrefix, int nType)
{
    return pPrefix + std::to_string(nType);
}

int IntAttribute(const CStoreDoc& doc, const std::string& name)
{
    return str::ToInt(doc.GetAttribute(name));
}

// Adds one "T" history element to the word element at the cursor and leaves the cursor
// on the word element.
void AddHistoryItem(CStoreDoc& doc, const std::string& time, int nType, const std::string& result)
{
    // The cursor must be on the word element: the history element goes in among its children, and
    // LeaveElement brings the cursor back to it.
    doc.EnterElement();
    doc.AddElement("T");
    doc.SetAttribute("V", time);
    doc.SetIntAttribute("T", nType);
    doc.SetAttribute("S", result);
    doc.LeaveElement();
}

// Enters the "List" of a word file (added when missing) and puts the cursor on the key's
// element (added when missing); true when the element is new.
bool EnterWordElement(CStoreDoc& doc, const std::string& key)
{
    // A word file with no "List" gets one first, so the key element always goes under "List".
    if (!doc.FindElement("List"))
        doc.AddElement("List");
    doc.EnterElement();
    if (doc.FindElement(key))
        return false;
    doc.AddElement(key);
    return true;
}

// Walks the history elements of the word element at the cursor.
template <typename Visit>
void ForEachHistoryItem(CStoreDoc& doc, Visit visit)
{
    doc.EnterElement();
    // The loop ends when no further "T" child is found. Here "T" names the history element, while
    // inside it "T" is also the type attribute.
    while (doc.FindElement("T"))
        visit(ResultHistoryItem{doc.GetAttribute("V"), str::ToInt(doc.GetAttribute("T")), doc.GetAttribute("S")});
    doc.LeaveElement();
}

bool FindWordElement(CStoreDoc& doc, const std::string& key)
{
    // Each step needs the one before it, so the cursor ends on the key only when all three
    // succeed.
    return doc.FindElement("List") && doc.EnterElement() && doc.FindElement(key);
}

} // namespace

void CWordRecordStore::SetRootFolder(std::string strAppFolder)
{
    m_strFolder = strAppFolder + "Report/WordRecord/";
}

void CWordRecordStore::SetLearnResult(std::string word, int nLearnType, std::string result, int nSeconds)
{
    // Passing the address of the seconds is what selects the learn path in SetResult. A test
    // passes null instead.
    SetResult(word, nLearnType, result, &nSeconds);
}

void CWordRecordStore::SetTestResult(std::string word, int nTestType, std::string result)
{
    SetResult(word, nTestType, result, nullptr);
}

void CWordRecordStore::SetResult(const std::string& word, int nType, const std::string& result, const int* pSeconds)
{
    const std::string key = MakeStoreWordKey(word);
    if (word.empty() || key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!doc.CanSave())
        return;
    const bool bLearn = pSeconds != nullptr;
    const std::string countName = Name(bLearn ? "LR" : "TR", nType);
    const std::string errorName = Name(bLearn ? "LE" : "TE", nType);
    const std::string lastName = Name(bLearn ? "LS" : "TS", nType);
    int nCount = 0;
    int nErrors = 0;
    // A new element starts its count at 1. An existing one supplies its count and errors, for
    // example LR2=3 and LE2=1.
    if (EnterWordElement(doc, key)) {
        doc.SetIntAttribute(countName, 1);
    } else {
        nCount = IntAttribute(doc, countName);
        nErrors = IntAttribute(doc, errorName);
    }
    // Learn counts are passes in a row. With LR2=3, "P" makes it 4, "K" leaves it at 3 and sets
    // LE2 to 0, and "E" makes LE2 2 and LR2 0.
    if (bLearn) {
        doc.SetAttribute(lastName, result);
        doc.SetIntAttribute(Name("LT", nType), *pSeconds);
        // Any letter other than P or K, including F, counts as an error and breaks the run.
        if (result == "P") {
            doc.SetIntAttribute(countName, nCount + 1);
        } else if (result == "K") {
            doc.SetIntAttribute(errorName, 0);
        } else {
            doc.SetIntAttribute(errorName, nErrors + 1);
            doc.SetIntAttribute(countName, 0);
        }
    } else {
        // A test count grows with every answer, passed or not, and only a non-P answer adds an
        // error.
        doc.SetIntAttribute(countName, nCount + 1);
        doc.SetAttribute(lastName, result);
        if (result != "P")
            doc.SetIntAttribute(errorName, nErrors + 1);
    }
    // The history element and the day file get the same time stamp.
    const std::string time = Now();
    AddHistoryItem(doc, time, nType, result);
    // The day file is a separate document saved on its own, so the word file is still saved when
    // the day file cannot be.
    UpdateDayFile(word, time, nType, result);
    doc.LeaveElement();
    doc.Save();
}

void CWordRecordStore::AddReviewResult(std::string word, int nStage, std::string state)
{
    const std::string key = MakeStoreWordKey(word);
    if (word.empty() || key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!doc.CanSave())
        return;
    EnterWordElement(doc, key);
    // RT keeps only the latest review type and is overwritten by each review.
    doc.SetIntAttribute("RT", 1000 + nStage);
    AddHistoryItem(doc, Now(), 1000 + nStage, state);
    doc.LeaveElement();
    doc.Save();
}

void CWordRecordStore::UpdateDayFile(std::string word, std::string time, int nType, std::string result)
{
    const std::string key = MakeStoreWordKey(word);
    if (word.empty() || key.empty() || m_strFolder.empty())
        return;
    // The first ten characters of a "%Y-%m-%d" time, with the dashes removed, give the eight-digit
    // file name "yyyymmdd".
    std::string day = str::Left(time, 10);
    str::Remove(day, '-');
    if (day.empty())
        return;
    CStoreDoc doc(JoinPlainName(m_strFolder + "Date", day + ".xml").value_or(std::string()));
    if (!doc.CanSave())
        return;
    int nCount = 0;
    // The "V" of "All" holds the number of distinct words answered that day. Answering the same
    // word again only overwrites its element and leaves the number unchanged.
    if (doc.FindElement("All"))
        nCount = IntAttribute(doc, "V");
    else
        doc.AddElement("All");
    doc.EnterElement();
    if (!doc.FindElement(key)) {
        doc.AddElement(key);
        ++nCount;
    }
    // On a word element, "V" is the word itself, and only the day's last type and result are kept.
    doc.SetAttribute("V", word);
    doc.SetIntAttribute("T", nType);
    doc.SetAttribute("S", result);
    doc.LeaveElement();
    // LeaveElement has put the cursor back on "All", so the total is written there.
    doc.SetIntAttribute("V", nCount);
    doc.Save();
}

BOOL CWordRecordStore::GetWordResults(std::string word, WordResultRecord& record)
{
    if (word.empty())
        return FALSE;
    // The record is cleared before the key check. A word with no stored element therefore comes
    // back empty, while an empty word leaves the record as it was.
    record = WordResultRecord{};
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return FALSE;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!FindWordElement(doc, key))
        return FALSE;
    record.strWord = word;
    // Tests keep no seconds, so their third field is always 0.
    for (int k : kLearnTypes)
        record.counters[k] = {IntAttribute(doc, Name("LR", k)), IntAttribute(doc, Name("LE", k)),
                              IntAttribute(doc, Name("LT", k)), doc.GetAttribute(Name("LS", k))};
    for (int k : kTestTypes)
        record.counters[k] = {IntAttribute(doc, Name("TR", k)), IntAttribute(doc, Name("TE", k)), 0,
                              doc.GetAttribute(Name("TS", k))};
    // History entries are numbered 0, 1, 2 and so on, in document order.
    ForEachHistoryItem(doc, [&](ResultHistoryItem item) {
        record.history.emplace(static_cast<int>(record.history.size()), std::move(item));
    });
    return TRUE;
}

void CWordRecordStore::GetWordHistory(std::string word, ResultHistoryMap& map)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!FindWordElement(doc, key))
        return;
    // The map is not cleared. Numbering continues from its current size, so a second call appends
    // another copy of the history.
    ForEachHistoryItem(doc, [&](ResultHistoryItem item) {
        map.emplace(static_cast<int>(map.size()), std::move(item));
    });
}

void CWordRecordStore::ResetWordResults(std::string word)
{
    const std::string key = MakeStoreWordKey(word);
    if (word.empty() || key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!doc.CanSave() || !doc.FindElement("List"))
        return;
    doc.EnterElement();
    // Only the counters are cleared. The history and RT stay, and a missing word element still
    // leads to a save of the unchanged document.
    if (doc.FindElement(key)) {
        for (int k : kLearnTypes) {
            doc.SetAttribute(Name("LS", k), "");
            doc.SetAttribute(Name("LR", k), "0");
            doc.SetAttribute(Name("LE", k), "0");
            doc.SetAttribute(Name("LT", k), "0");
        }
        for (int k : kTestTypes) {
            doc.SetAttribute(Name("TS", k), "");
            doc.SetAttribute(Name("TR", k), "0");
            doc.SetAttribute(Name("TE", k), "0");
        }
    }
    doc.Save();
}

void CWordRecordStore::CountWordsPerDay(std::map<std::string, int>& map)
{
    if (m_strFolder.empty())
        return;
    for (const std::string& path : ListStoreFiles(m_strFolder + "Date")) {
        // "yyyymmdd.xml"
        const std::string name = str::Right(path, 12);
        // Only the last twelve characters are looked at, and only their first eight are checked as
        // digits. The ".xml" ending is not compared.
        if (name.size() != 12 || !std::all_of(name.begin(), name.begin() + 8, [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        CStoreDoc doc(path);
        if (!doc.FindElement("All"))
            continue;
        const int nCount = IntAttribute(doc, "V");
        // "yyyymmdd" becomes the key "yyyy-mm-dd". Days whose total is 0 or less are left out.
        if (nCount > 0)
            map[name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2)] = nCount;
    }
}

// An empty word means GetWordResults found nothing, so the type counts as not done. With nCount 3,
// a run of 3 is done, and so is a run of 2 whose last letter is "K".
BOOL IsLearnTypeDone(WordResultRecord record, int nLearnType, int nCount)
{
    if (record.strWord.empty())
        return FALSE;
    const ResultCounter counter = record.GetCounter(nLearnType);
    return counter.R >= nCount || counter.S == "K";
}

BOOL IsLastResultPassed(WordResultRecord record, int nType)
{
    return !record.strWord.empty() && record.GetCounter(nType).S == "P";
}

// Only the learn and test types are checked. Review stages have no error counter in this store.
BOOL HasLearnErrors(WordResultRecord record)
{
    if (record.strWord.empty())
        return FALSE;
    for (int k : {0, 1, 2, 3, 10, 11, 12, 13})
        if (record.GetCounter(k).E > 0)
            return TRUE;
    return FALSE;
}

BOOL IsUnfamiliarWord(WordResultRecord record)
{
    if (record.strWord.empty())
        return FALSE;
    // The table is indexed by learn type, so type 2 reads "SpellLearn" with a default of 8. Both
    // sides are compared as unsigned, so a counter T of 9 against that default makes the word
    // unfamiliar.
    static constexpr std::pair<const char*, int> kThresholds[] = {
        {"FirstLearn", 3}, {"ExplainLearn", 3}, {"SpellLearn", 8}, {"ListenLearn", 8}};
    const std::string ini = GetIniPath();
    for (int k : kLearnTypes) {
        const auto& [pKey, nDefault] = kThresholds[k];
        const auto nLimit = static_cast<unsigned>(GetPrivateProfileInt("UnknewWord", pKey, nDefault, ini));
        if (static_cast<unsigned>(record.GetCounter(k).T) > nLimit)
            return TRUE;
    }
    return FALSE;
}
