#include "vocabulary/dictionaryindex.h"

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"

#include <gtest/gtest.h>

// The dictionaries the build puts into the application folder.
namespace {

const std::string kDicts = std::string(KORV_APP_DIR) + "/Dicts/";

bool HasChinese(const std::string& gbk)
{
    for (unsigned char c : gbk)
        if (c > 160)
            return true;
    return false;
}

class DictData : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(m_messages.empty()) << m_messages.front(); }

    std::vector<std::string> m_messages;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_messages.push_back(box.strText);
        return IDOK;
    }};
};

} // namespace

TEST_F(DictData, CommonWordsHaveChineseExplanationsAndPhonetics)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(kDicts + "MainDict.dic"));
    index.SetEntryCount(1);
    for (const char* word : {"apple", "run", "beautiful", "take off", "information", "the", "Beautiful"}) {
        SCOPED_TRACE(word);
        index.Lookup(word);
        const WordInfo& entry = index.CurrentEntry();
        EXPECT_TRUE(str::EqualsNoCase(entry.strWord, word));
        EXPECT_TRUE(HasChinese(entry.strExplain));
        EXPECT_FALSE(entry.strPhonetic.empty());
    }
    index.Lookup("apple");
    EXPECT_NE(index.CurrentEntry().strExplain.find("苹果"), std::string::npos);
    index.Lookup("information");
    EXPECT_NE(index.CurrentEntry().strExplain.find("信息"), std::string::npos);
}

TEST_F(DictData, EveryEntryIsInOrderWithChineseAndPhonetic)
{
    CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
    ASSERT_TRUE(index.Load(kDicts + "MainDict.dic"));
    EXPECT_EQ(index.Header().TypeCode, "0001");
    const int count = static_cast<int>(index.Header().RecordCount);
    ASSERT_GT(count, 300);
    const int block = 500;
    index.SetEntryCount(block);
    std::string previous;
    int seen = 0;
    // A fresh index stands on row 0, and asking for the current row reads nothing.
    ASSERT_TRUE(index.SeekToRow(count - 1));
    for (int row = 0; row < count; row += block) {
        ASSERT_TRUE(index.SeekToRow(row));
        for (const auto& [number, entry] : index.EntryMap()) {
            SCOPED_TRACE(entry.strWord);
            EXPECT_EQ(number, seen);
            EXPECT_TRUE(HasChinese(entry.strExplain));
            EXPECT_FALSE(entry.strPhonetic.empty());
            EXPECT_LT(str::CompareNoCase(previous, entry.strWord), 0);
            previous = entry.strWord;
            ++seen;
        }
    }
    EXPECT_EQ(seen, count);
}

TEST_F(DictData, SecondDictionaryIsChineseKeyedAndListed)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(kDicts + "SubDict.dic"));
    EXPECT_EQ(index.Header().TypeCode, "01");
    index.SetEntryCount(1);
    index.Lookup("苹果");
    EXPECT_EQ(index.CurrentEntry().strWord, "苹果");
    EXPECT_NE(str::ToLower(index.CurrentEntry().strExplain).find("apple"), std::string::npos);

    std::string list;
    ASSERT_TRUE(ReadWholeFile(kDicts + "Index.txt", list));
    EXPECT_EQ(list, "00英汉词典;MainDict\r\n01汉英词典;SubDict\r\n");
}
