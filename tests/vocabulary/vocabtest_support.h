/*
 * Builds a small English dictionary file for tests and records speech calls. DictEntry fills a
 * WordInfo. TestDictionaryEntries lists the entries, with apple and biology carrying extra fields.
 * WriteTestDictionary writes those entries, then any extra ones, through CDictionaryWriter with a
 * header that turns on every optional field. RecordingSpeaker implements CWordSpeaker by appending
 * each call as "Name:argument" to calls and keeping the current voice name in strVoice.
 */
#pragma once

// A small English dictionary for the look-up and window tests, written with the
// build's dictionary writer, and a speaker that records what it was asked to say.

#include "resources/dicts/dictwriter.h"
#include "vocabulary/services/vocabularyservices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every entry starts at level 1; only apple is raised afterwards, to 2.
inline WordInfo DictEntry(const std::string& word, const std::string& phonetic, const std::string& explain)
{
    WordInfo w;
    w.strWord = word;
    w.strPhonetic = phonetic;
    w.strExplain = explain;
    w.nLevel = 1;
    return w;
}

// "cat", "category" and "cats" side by side show whether a scan compares whole words.
inline std::vector<WordInfo> TestDictionaryEntries()
{
    std::vector<WordInfo> entries = {
        DictEntry("a", "5", "art. 一个"),
        DictEntry("apple", "'0pl", "n. 苹果|the ~apple^ fruit#n. 苹果树"),
        DictEntry("beautiful", "'bju:tif4l", "adj. 美丽的"),
        DictEntry("cat", "k0t", "n. 猫"),
        DictEntry("category", "'k0tig4ri", "n. 种类"),
        DictEntry("go", "g4u", "v. 去"),
        DictEntry("make", "meik", "v. 做"),
        DictEntry("run", "r8n", "v. 跑"),
        DictEntry("running", "'r8ni9", "n. 跑步"),
        DictEntry("sing", "si9", "v. 唱"),
        DictEntry("study", "'st8di", "v. 学习"),
        DictEntry("tall", "t0:l", "adj. ~tall^ <高>的|high & ~big^"),
        DictEntry("used", "ju:zd", "adj. 用过的"),
        DictEntry("use", "ju:z", "v. 使用"),
        DictEntry("wide", "waid", "adj. 宽的"),
        DictEntry("phrase book", "", "n. 常用语手册"),
    };
    WordInfo biology = DictEntry("biology", "bai'0l4dVi", "n. 生物学");
    biology.strRoots = "bio(生命)+log(学科)+y→biology";
    entries.push_back(biology);
    // The reference is taken after the push_back of biology, since a push_back that reallocates
    // the vector would leave an earlier reference dangling.
    WordInfo& apple = entries[1];
    apple.strExamples = "an ~apple^ a day|一天一个苹果#eat the <b>apple</b> & \"pie\"|吃<i>苹果</i>#";
    apple.strSynonyms = "pome#<script>x</script>#";
    apple.strEnglishExplain = "fruit with red or green skin#";
    apple.nLevel = 2;
    return entries;
}

// An entry whose every part holds markup characters: each must reach the screen as
// text. <s> and <q> are tags no page of the program writes itself.
inline WordInfo MarkupTestEntry()
{
    WordInfo entry = DictEntry("r&b <s>soul</s> \"x\"", "a:r",
                               "n. <s>节奏</s> & \"布鲁斯\"|rhythm <q>and</q> & \"blues\"#n. 另一<s>义</s>");
    entry.strForms = "<s>r&bs</s> \"x\"#";
    entry.strEnglishExplain = "music <q>style</q> & \"soul\"#";
    entry.strExamples = "play <q>r&b</q>|放<s>节奏</s>蓝调#";
    return entry;
}

// Returns the path it was given, so a caller can pass the call straight to a loader, as the
// fixture does with m_dict.Load. A failed save only fails the current test, and the path comes
// back all the same.
inline std::string WriteTestDictionary(const std::string& strPath, const std::vector<WordInfo>& extra = {})
{
    // Each Has flag is set to 1 so that the writer keeps the examples, roots, forms, synonyms,
    // English explanations and levels the entries carry.
    DictionaryHeader h;
    h.Text1 = "测试词典";
    h.TypeCode = "00";
    h.DirectPrefixLength = 2;
    h.HasExamples = 1;
    h.HasRoots = 1;
    h.HasForms = 1;
    h.HasSynonyms = 1;
    h.HasAntonyms = 1;
    h.HasEnglishExplanations = 1;
    h.HasLevel = 1;
    CDictionaryWriter writer(h);
    for (const WordInfo& entry : TestDictionaryEntries())
        writer.Add(entry);
    for (const WordInfo& entry : extra)
        writer.Add(entry);
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(writer.Save(strPath, error)) << error;
    return strPath;
}

class RecordingSpeaker : public CWordSpeaker {
public:
    void Speak(const std::string& strText) override { calls.push_back("Speak:" + strText); }
    void Speak2(const std::string& strText) override { calls.push_back("Speak2:" + strText); }
    // Also changes what GetCurrentVoice reports: voice 3 gives "english3".
    void SetEnglishVoice(int nVoice) override
    {
        calls.push_back("SetEnglishVoice:" + std::to_string(nVoice));
        strVoice = "english" + std::to_string(nVoice);
    }
    // Only logged; strVoice keeps its previous name.
    void SetEnglishMaleVoice() override { calls.push_back("SetEnglishMaleVoice"); }
    std::string GetCurrentVoice() override { return strVoice; }
    void SetVoice(const std::string& strName) override
    {
        calls.push_back("SetVoice:" + strName);
        strVoice = strName;
    }

    std::vector<std::string> calls;
    // Reported by GetCurrentVoice until SetVoice or SetEnglishVoice replaces it.
    std::string strVoice = "chinese";
};
