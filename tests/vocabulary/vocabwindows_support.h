#pragma once

// The services of the vocabulary windows over a test dictionary, a new-word book in
// a temporary folder and a recording speaker; helpers to wait for and read pages.

#include "support/screenshot.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "uikit/html/htmlctrl.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/vocabtest_support.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>

#include <functional>
#include <string>
#include <vector>

// The value of a script expression in the page, as text.
inline std::string PageValue(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

// Clicks the element the script expression gives, after the current script call: a
// link's navigation then never interrupts the call itself.
inline void ClickInPage(CHtmlCtrl& html, const std::string& strElement)
{
    PageValue(html, "setTimeout(function () { " + strElement + ".click(); }, 0)");
}

inline std::string ElementText(CHtmlCtrl& html, const std::string& strId)
{
    std::string strText;
    html.GetElementText(strId, strText);
    return strText;
}

inline std::string ElementHtml(CHtmlCtrl& html, const std::string& strId)
{
    return PageValue(html, "document.getElementById('" + strId + "').innerHTML");
}

class VocabularyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dict.Load(WriteTestDictionary(m_folder.Gbk("Main.dic"))));
        m_dict.SetEntryCount(1);
        m_store.SetRootFolder(m_folder.Gbk());
        VocabularyServices& services = Vocabulary();
        services.pDict = &m_dict;
        services.pNewWords = &m_store;
        auto pSpeaker = std::make_unique<RecordingSpeaker>();
        m_pSpeaker = pSpeaker.get();
        services.pSpeaker = std::move(pSpeaker);
        services.addKnownWord = [this](const std::string& word, const std::string&, const std::string& explain) {
            m_known.push_back(word + "=" + explain);
        };
        services.clearReview = [this](const std::string& word) { m_reviewCleared.push_back(word); };
        services.showHelp = [this](const std::string& strTopic) { m_helpTopics.push_back(strTopic); };
        services.exportMp3 = [this](const WordInfoMap& words, const std::string& strTitle) {
            m_mp3Title = strTitle;
            m_mp3Words = words;
        };
    }

    void TearDown() override
    {
        Vocabulary() = VocabularyServices();
        QCoreApplication::processEvents();
    }

    TempFolder m_folder;
    CDictionaryIndex m_dict;
    CNewWordStore m_store;
    RecordingSpeaker* m_pSpeaker = nullptr;
    std::vector<std::string> m_known;
    std::vector<std::string> m_reviewCleared;
    std::vector<std::string> m_helpTopics;
    std::string m_mp3Title;
    WordInfoMap m_mp3Words;
    std::vector<std::string> m_boxes;
    int m_nBoxAnswer = IDYES;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_boxes.push_back(box.strText);
        return m_nBoxAnswer;
    }};
};
