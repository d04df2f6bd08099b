/*
 * Turns a CSV table into an own word book. CreateBookFromTable checks the file's encoding, derives
 * the book name and its path, then lets CBookTableReader::Read walk the rows. ReadRow parses each
 * row, and the lookup completes it. Words gather in m_lessonWords until a different lesson name
 * hands them to EndLesson; a table without lesson names is split by GroupByFirstLetter. The
 * finished lessons go to CCreateWordLesson, which writes the book file.
 */
#include "words/ownbooks/booktableimport.h"

#include "common/lessons/createwordlesson.h"
#include "common/lessons/csvtable.h"
#include "common/lessons/trimworditem.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "vocabulary/dictionaryindex.h"
#include "words/ownbooks/booknames.h"

#include <QCursor>
#include <QGuiApplication>

#include <set>

namespace {

// Row layout: column 0 is the lesson, 1 the word, 2 the explanation, and columns 3 to 12 hold five
// example/translation pairs.
constexpr int kLessonColumn = 0;
constexpr int kWordColumn = 1;
constexpr int kExplainColumn = 2;
constexpr int kFirstExampleColumn = 3;
constexpr int kExampleCount = 5;
// Reading ends after this many rows with neither word nor explanation.
constexpr int kEmptyRowsToStop = 100;

// Cells are read from the table as Unicode and converted to the program's ANSI strings.
std::string Cell(const CCsvTable& table, int nRow, int nColumn)
{
    return UnicodeToAnsi(table.GetCell(nRow, nColumn));
}

// The record of one row: the word up to a "[" (a phonetic written after it), the
// explanation and the example pairs up to the first incomplete one.
WordInfo ReadRow(const CCsvTable& table, int nRow)
{
    WordInfo word;
    word.strWord = Cell(table, nRow, kWordColumn);
    // For example "apple[...]" becomes "apple".
    const std::size_t nBracket = word.strWord.find('[');
    if (nBracket != std::string::npos)
        word.strWord.resize(nBracket);
    word.strExplain = Cell(table, nRow, kExplainColumn);
    // Pairs are stored as "example|translation#", so two full pairs give "A|a#B|b#"; a gap in pair
    // 2 drops pairs 2 to 5 even when later columns are filled.
    for (int k = 0; k < kExampleCount; ++k) {
        const int nColumn = kFirstExampleColumn + 2 * k;
        const std::string strExample = str::Trimmed(Cell(table, nRow, nColumn));
        const std::string strTranslation = str::Trimmed(Cell(table, nRow, nColumn + 1));
        if (strExample.empty() || strTranslation.empty())
            break;
        word.strExamples += strExample + "|" + strTranslation + "#";
    }
    TrimWordItem(word);
    return word;
}

// Spreadsheets save their UTF-16 text (as the program's own export does) with a
// byte order mark; the table reader reads GBK only.
bool IsUtf16File(const std::string& strPath)
{
    std::string bytes;
    if (!ReadWholeFile(strPath, bytes) || bytes.size() < 2)
        return false;
    // Either byte order mark counts, FF FE or FE FF; a file that cannot be read or is shorter than
    // two bytes counts as not UTF-16.
    return (bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF');
}

// Restores the cursor when it goes out of scope, so every return path of CreateBookFromTable gives
// the normal cursor back.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

DictionaryLookup MakeDictionaryLookup(CDictionaryIndex& dictionary)
{
    // The function holds the dictionary by reference, so the dictionary must outlive it. Lookup
    // moves the dictionary's current entry, and the match is judged from that entry's word.
    return [&dictionary](const std::string& strWord, WordInfo& entry) {
        dictionary.Lookup(strWord);
        if (!str::EqualsNoCase(dictionary.CurrentEntry().strWord, strWord))
            return false;
        entry = dictionary.CurrentEntry();
        return true;
    };
}

void CBookTableReader::Read(const CCsvTable& table)
{
    // Words of lessons finished by an earlier Read are seeded here, so repeats across calls are
    // skipped too; the set compares exactly, so "Apple" and "apple" both get in.
    std::set<std::string> taken;
    for (const auto& [strName, words] : m_lessons)
        for (const auto& [nKey, word] : words)
            taken.insert(word.strWord);
    // Lesson names from an earlier Read count as well, so a second table without names is not
    // grouped by letter.
    bool bAnyLessonName = !m_lessonNames.empty();
    int nEmptyRows = 0;
    for (int nRow = 0; nRow < table.GetRowCount(); ++nRow) {
        WordInfo word = ReadRow(table, nRow);
        if (word.strWord.empty()) {
            if (!word.strExplain.empty()) {
                // A row with only an explanation goes on with the word above it.
                if (!m_lessonWords.empty()) {
                    std::string& strExplain = m_lessonWords.rbegin()->second.strExplain;
                    // "a" then "b" gives "a; b", and "a;" then "b" also gives "a; b"; when no word
                    // is waiting in the current lesson, the explanation is dropped.
                    strExplain += (!strExplain.empty() && strExplain.back() == ';') ? " " : "; ";
                    strExplain += word.strExplain;
                }
            } else if (++nEmptyRows >= kEmptyRowsToStop) {
                break;
            }
            continue;
        }
        nEmptyRows = 0;
        // Such a row is skipped before its lesson cell is read, so a lesson name written on it is
        // ignored.
        if (ContainsChinese(word.strWord)) {
            ++m_nSkippedRows;
            continue;
        }
        const std::string strLesson = str::Trimmed(Cell(table, nRow, kLessonColumn));
        // The first name opens the lesson, so words read before it join that lesson. A different
        // name, compared without regard to case, ends the waiting lesson; an empty cell continues
        // it.
        if (!strLesson.empty()) {
            bAnyLessonName = true;
            if (m_strLesson.empty())
                m_strLesson = strLesson;
            else if (!str::EqualsNoCase(strLesson, m_strLesson))
                EndLesson(strLesson);
        }
        WordInfo entry;
        // The dictionary fills the explanation only when the row has none, but its phonetic
        // replaces the word's whenever the lookup succeeds.
        if (m_lookup && m_lookup(word.strWord, entry)) {
            if (word.strExplain.empty())
                word.strExplain = entry.strExplain;
            word.strPhonetic = entry.strPhonetic;
        }
        // The check runs after the lesson switch, so a skipped first word of a new lesson still
        // leaves the old lesson closed.
        if (word.strWord.size() == 1 || !taken.insert(word.strWord).second) {
            ++m_nSkippedRows;
            continue;
        }
        // Keys run on from the last one, so skipped rows leave no gaps: 0, 1, 2, and so on.
        const int nKey = m_lessonWords.empty() ? 0 : m_lessonWords.rbegin()->first + 1;
        m_lessonWords[nKey] = std::move(word);
    }
    // A final lesson that ends with no taken words is not added.
    if (m_lessonWords.empty())
        return;
    if (!m_strLesson.empty())
        EndLesson(std::string());
    else if (!bAnyLessonName)
        GroupByFirstLetter();
}

void CBookTableReader::EndLesson(const std::string& strNextName)
{
    // A name is added to the order list only the first time it is met; m_lessons[...] below
    // creates the lesson.
    if (!m_lessons.contains(m_strLesson))
        m_lessonNames.push_back(m_strLesson);
    // A lesson name met again later in the table goes on with the same lesson.
    WordInfoMap& words = m_lessons[m_strLesson];
    // Keys continue after the lesson's last key: with keys 0 to 4 already there, the waiting words
    // take 5, 6, and so on.
    int nKey = words.empty() ? 0 : words.rbegin()->first + 1;
    for (auto& [nOldKey, word] : m_lessonWords)
        words[nKey++] = std::move(word);
    m_lessonWords.clear();
    m_strLesson = strNextName;
}

void CBookTableReader::GroupByFirstLetter()
{
    WordBookLessonMap groups;
    for (auto& [nKey, word] : m_lessonWords) {
        // Only the upper-cased first byte is tested, so words such as "3d" or "-ing" are counted
        // as skipped. Groups are named "字母A" to "字母Z", with keys from 0 in the order the words
        // were read.
        const char chFirst = str::ToUpper(word.strWord.substr(0, 1))[0];
        if (chFirst < 'A' || chFirst > 'Z') {
            ++m_nSkippedRows;
            continue;
        }
        WordInfoMap& group = groups[str::Format("字母%c", chFirst)];
        group[static_cast<int>(group.size())] = std::move(word);
    }
    m_lessonWords.clear();
    for (auto& [strName, words] : groups) {
        m_lessonNames.push_back(strName);
        m_lessons[strName] = std::move(words);
    }
}

// Only finished lessons are counted; words still waiting in m_lessonWords are not.
int CBookTableReader::GetWordCount() const
{
    int nCount = 0;
    for (const auto& [strName, words] : m_lessons)
        nCount += static_cast<int>(words.size());
    return nCount;
}

std::optional<std::string> CreateBookFromTable(const std::string& strCsvPath, const DictionaryLookup& lookup)
{
    CCsvTable table;
    // When the import fails, nothing is shown here.
    if (!table.Import(strCsvPath))
        return std::nullopt;
    // The file at the table's path is read a second time only to look for a byte order mark.
    if (IsUtf16File(table.GetPath())) {
        ShowMessageBox("只能导入逗号分隔的 CSV 表格，请在电子表格中另存为“CSV (逗号分隔)”后再导入!", MB_ICONSTOP);
        return std::nullopt;
    }
    // The file title becomes the book name with its "-" removed, so "my-words" gives "mywords".
    const std::string strBook = OwnBookName(table.GetFileTitle());
    const std::string strNameError = CheckBookName(strBook);
    if (!strNameError.empty()) {
        ShowMessageBox(strNameError, MB_ICONSTOP);
        return std::nullopt;
    }
    const std::optional<std::string> strBookPath = MakeWordLessonPath(kOwnBookType, strBook);
    // When no path can be made, the import ends without a message here.
    if (!strBookPath)
        return std::nullopt;
    if (FileExists(*strBookPath)) {
        ShowMessageBox(str::Format("教材【%s】已经存在，请您选择其它名字，或者先在【自定义教材】中删除!", strBook.c_str()),
                       MB_ICONSTOP);
        return std::nullopt;
    }

    // The wait cursor stays from here until the function returns.
    WaitCursor wait;
    CBookTableReader reader(lookup);
    reader.Read(table);
    // No lesson names means no words were taken, so there is nothing to write.
    if (reader.GetLessonNames().empty()) {
        ShowMessageBox("表格中没有可以导入的单词!", MB_ICONSTOP);
        return std::nullopt;
    }
    CCreateWordLesson writer;
    writer.SetLessonNames(reader.GetLessonNames());
    writer.SetLessons(reader.GetLessons());
    // The type folder is created just before saving, so the book path's folder exists.
    CreateFolders(GetAppFolder() + "Word/" + kOwnBookType);
    if (!writer.Save(*strBookPath)) {
        ShowMessageBox("保存失败!", MB_ICONSTOP);
        return std::nullopt;
    }
    // Rows left out are reported only when there are any.
    if (reader.GetSkippedRows() > 0)
        ShowMessageBox(str::Format("保存成功!\n有 %d 行的单词没有导入：含有中文、只有一个字母、重复或者不以字母开头。",
                                   reader.GetSkippedRows()),
                       MB_ICONINFORMATION);
    else
        ShowMessageBox("保存成功!", MB_ICONINFORMATION);
    // The returned name is the one without "-", the name the book file is kept under.
    return strBook;
}
