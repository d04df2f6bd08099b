/*
 * Reads one word book. Open builds the book's path, and LoadInfo reads the Info header and keeps
 * that path. Every loader then reads the whole file again from the kept path and finds each
 * lesson's element at the top level. Words are numbered on from the size of the target map. Words
 * without word text or explanation are dropped, and so are those the known-word check reports,
 * unless known words are wanted. LoadFirstWords gathers a pool of at most kFirstWordsMax words
 * across lessons.
 */
#include "common/lessons/wordlesson.h"

#include "common/system/filehelpers.h"
#include "common/lessons/lessondoc_p.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <utility>

namespace {

constexpr const char* kDefaultVersion = "1.0.0.1";
constexpr std::size_t kFirstWordsMax = 50;

// The lesson element's name: the lesson name scrambled with the N key.
std::string LessonElementName(std::string_view strLesson)
{
    return ScrambleText(std::string(strLesson), kWordLessonNameKey);
}

} // namespace

// Dashes are removed before the name check, so the book "Grade-7" under the type folder "Exam"
// gives "<application folder>Word/Exam/Grade7.wls"; the type folder and the file name each pass
// through JoinPlainName, and a refusal by either gives nothing.
std::optional<std::string> MakeWordLessonPath(std::string_view strTypeFolder, std::string_view strBook)
{
    std::string strName(strBook);
    str::Remove(strName, '-');
    if (!IsPlainName(strName))
        return std::nullopt;
    std::optional<std::string> strFolder = JoinPlainName(GetAppFolder() + "Word", strTypeFolder);
    if (!strFolder)
        return std::nullopt;
    return JoinPlainName(*strFolder, strName + ".wls");
}

bool CWordLesson::Open(std::string_view strTypeFolder, std::string_view strBook)
{
    const std::optional<std::string> strPath = MakeWordLessonPath(strTypeFolder, strBook);
    return strPath && LoadInfo(*strPath);
}

bool CWordLesson::LoadInfo(std::string_view strPath)
{
    if (!FileExists(strPath))
        return false;
    CXmlDoc doc;
    if (!lessondoc::ReadDocument(strPath, doc))
        return false;
    // Members change only after the file has been read, so a failed call leaves the previous book
    // in place.
    m_strVersion = kDefaultVersion;
    m_nWordTotal = 0;
    m_strPath = strPath;
    if (lessondoc::FindTopLevel(doc, "Info")) {
        m_strVersion = UnscrambleText(doc.GetAttribute("V"), kWordBookVersionKey);
        m_nWordTotal = str::ToInt(UnscrambleText(doc.GetAttribute("C"), kWordBookTotalKey));
        m_nT = str::ToInt(UnscrambleText(doc.GetAttribute("T"), kWordBookTKey));
    }
    return true;
}

int CWordLesson::GetLessonNames(StringList& names) const
{
    CXmlDoc doc;
    lessondoc::ReadDocument(m_strPath, doc);
    names = lessondoc::ReadStoredLessonNames(doc);
    // The index holds the names scrambled with the lesson name key; they are unscrambled here for
    // the caller.
    for (std::string& strName : names)
        strName = UnscrambleText(strName, kWordLessonNameKey);
    return static_cast<int>(names.size());
}

void CWordLesson::ReadLessonElement(CXmlDoc& doc, WordInfoMap& words, bool bIncludeKnown) const
{
    doc.EnterElement();
    while (doc.FindElement("I")) {
        WordInfo word;
        word.strWord = UnscrambleText(doc.GetAttribute("W"), kWordKey);
        word.strPhonetic = UnscrambleText(doc.GetAttribute("P"), kWordPhoneticKey);
        word.strExplain = UnscrambleText(doc.GetAttribute("E"), kWordExplainKey);
        word.strExamples = UnscrambleText(doc.GetAttribute("S"), kWordExamplesKey);
        // The lesson number is read as it stands, unlike the other attributes.
        word.nLessonNumber = str::ToInt(doc.GetAttribute("I"));
        if (word.strWord.empty() || word.strExplain.empty())
            continue;
        if (!bIncludeKnown && IsKnown(word.strWord))
            continue;
        // Skipped words take no number, so keys run on without gaps: with three words already in
        // the map, the next kept word gets key 4.
        words.emplace(static_cast<int>(words.size()) + 1, std::move(word));
    }
}

bool CWordLesson::LoadLessonWords(std::string_view strLesson, WordInfoMap& words, bool bIncludeKnown) const
{
    CXmlDoc doc;
    lessondoc::ReadDocument(m_strPath, doc);
    // An unknown lesson adds nothing, and the call still reports true.
    if (lessondoc::FindTopLevel(doc, LessonElementName(strLesson)))
        ReadLessonElement(doc, words, bIncludeKnown);
    return true;
}

bool CWordLesson::LoadAllWords(WordInfoMap& words, bool bIncludeKnown) const
{
    CXmlDoc doc;
    lessondoc::ReadDocument(m_strPath, doc);
    // Words gather in a local map that replaces the caller's only at the end, so keys run from 1
    // across all lessons in index order.
    WordInfoMap all;
    for (const std::string& strStored : lessondoc::ReadStoredLessonNames(doc)) {
        const std::string strName = UnscrambleText(strStored, kWordLessonNameKey);
        if (lessondoc::FindTopLevel(doc, LessonElementName(strName)))
            ReadLessonElement(doc, all, bIncludeKnown);
    }
    words = std::move(all);
    return true;
}

void CWordLesson::LoadFirstWords(WordInfoMap& words) const
{
    words.clear();
    CXmlDoc doc;
    lessondoc::ReadDocument(m_strPath, doc);
    for (const std::string& strStored : lessondoc::ReadStoredLessonNames(doc)) {
        if (words.size() >= kFirstWordsMax)
            return;
        // The stored index value is looked up as it stands, without the unscrambling and
        // rescrambling that LoadAllWords does.
        if (!lessondoc::FindTopLevel(doc, strStored))
            continue;
        doc.EnterElement();
        // The cap holds across lessons: a first lesson of 30 usable words leaves room for 20 from
        // the next, and the outer loop then returns.
        while (words.size() < kFirstWordsMax && doc.FindElement("I")) {
            WordInfo word;
            word.strWord = UnscrambleText(doc.GetAttribute("W"), kWordKey);
            word.strExplain = UnscrambleText(doc.GetAttribute("E"), kWordExplainKey);
            if (!word.strWord.empty() && !word.strExplain.empty())
                words.emplace(static_cast<int>(words.size()) + 1, std::move(word));
        }
    }
}

void CWordLesson::LoadFirstWordsBrief(KnewWordNumberMap& words) const
{
    words.clear();
    WordInfoMap pool;
    LoadFirstWords(pool);
    for (const auto& [nKey, word] : pool) {
        KnewWordRecord record;
        record.strWord = word.strWord;
        record.strPhonetic = word.strPhonetic;
        record.strExplain = word.strExplain;
        // The pool's keys already run from 1 in order, so the brief map keeps the same numbering.
        words.emplace(static_cast<int>(words.size()) + 1, std::move(record));
    }
}
