/*
 * Writes test dictionaries into a temporary folder. Each word list becomes entries that
 * CDictionaryWriter saves as Dicts/<id>.dic, and the index text is written to Dicts/Index.txt. A
 * failed save or write fails the running test through ASSERT_TRUE, which also returns early from
 * the helper.
 */
#include "lexidrumtest_support.h"

#include "platform/fileio.h"
#include "resources/dicts/dictwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

std::vector<std::string> EnglishTestWords()
{
    std::vector<std::string> words = {"a", "abandon", "able", "about", "Apple", "apply", "bad", "take",
                                      "take off", "takeaway", "information", "zoo"};
    // With kFillerWords at 400 this appends "w0000" through "w0399"; the 16-byte buffer fits these
    // names while the count stays below 10000.
    for (int i = 0; i < kFillerWords; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "w%04d", i);
        words.push_back(name);
    }
    return words;
}

std::vector<std::string> ChineseTestWords()
{
    return {"爱", "爱好", "八", "白天", "学习", "学生", "中国"};
}

namespace {

void WriteDictionary(const TempFolder& folder, const std::string& id, const std::string& typeCode,
                     const std::vector<std::string>& words)
{
    DictionaryHeader h;
    h.Text1 = "测试词典";
    h.TypeCode = typeCode;
    h.DirectPrefixLength = 2;
    h.HasExamples = 1;
    CDictionaryWriter writer(h);
    for (const std::string& word : words) {
        WordInfo w;
        w.strWord = word;
        // Phonetic and explanation both include the word, so each entry can be told apart.
        w.strPhonetic = "5" + word;
        w.strExplain = "n. " + word + "的释义";
        w.strExamples = "|#";
        writer.Add(w);
    }
    std::filesystem::create_directories(folder.Path() / "Dicts");
    std::string error;
    ASSERT_TRUE(writer.Save(folder.Gbk("Dicts/" + id + ".dic"), error)) << error;
}

} // namespace

void WriteEnglishDictionary(const TempFolder& folder, const std::string& id)
{
    // The English list is saved with type code "00", the Chinese list with "01".
    WriteDictionary(folder, id, "00", EnglishTestWords());
}

void WriteChineseDictionary(const TempFolder& folder, const std::string& id)
{
    WriteDictionary(folder, id, "01", ChineseTestWords());
}

void WriteIndex(const TempFolder& folder, const std::string& text)
{
    std::filesystem::create_directories(folder.Path() / "Dicts");
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("Dicts/Index.txt"), text));
}
