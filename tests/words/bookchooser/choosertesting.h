#pragma once

// What the book chooser tests share: an application folder with word books written by
// the program's own writer, a catalogue scrambled with the real catalogue keys, the
// three stores the pages mark words in, and waiting on the event loop.

#include "common/lessons/createwordlesson.h"
#include "common/lessons/wordcatalogue.h"
#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/newwordstore.h"
#include "words/bookchooser/choosercontext.h"
#include "words/knewwordstore.h"
#include "words/wordrecordstore.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

struct TestLesson {
    std::string strName;
    int nWords;
};

class ChooserFolder {
public:
    ChooserFolder()
    {
        SetAppFolder(App());
        m_knew.SetRootFolder(App());
        m_records.SetRootFolder(App());
        m_knew.SetWordRecordStore(&m_records);
        m_newWords.SetRootFolder(App());
        CreateFolders(App() + "Word");
        // The skin art the build made, so that buttons look as they do in the program.
        GetSkinSettings().strCommonFolder = std::string(KORV_APP_DIR) + "/Skin/Common/";
    }

    std::string App() const { return m_tmp.Gbk(); }
    std::string Ini() const { return App() + "Korvane.ini"; }
    const TempFolder& Folder() const { return m_tmp; }

    // The words of a lesson: "<prefix><n>" with a short explanation.
    static WordInfoMap LessonWords(const std::string& strPrefix, int nWords)
    {
        WordInfoMap words;
        for (int i = 1; i <= nWords; ++i) {
            WordInfo word;
            word.strWord = strPrefix + std::to_string(i);
            word.strExplain = "n. 词义" + std::to_string(i);
            words.emplace(i, std::move(word));
        }
        return words;
    }

    // Writes "Word/<type>/<book key without '-'>.wls"; word texts start with strPrefix.
    void WriteBook(const std::string& strType, const std::string& strBook, const std::vector<TestLesson>& lessons,
                   const std::string& strPrefix = "w")
    {
        CreateFolders(App() + "Word/" + strType);
        CCreateWordLesson writer;
        StringList names;
        WordBookLessonMap map;
        int nLesson = 0;
        for (const TestLesson& lesson : lessons) {
            names.push_back(lesson.strName);
            map[lesson.strName] = LessonWords(strPrefix + std::to_string(++nLesson) + "x", lesson.nWords);
        }
        writer.SetLessonNames(names);
        writer.SetLessons(map);
        const std::optional<std::string> strPath = MakeWordLessonPath(strType, strBook);
        ASSERT_TRUE(strPath.has_value());
        ASSERT_TRUE(writer.Save(*strPath));
    }

    // The catalogue text: the type names with key 0, the books of type k with key k.
    static std::string CatalogueText(const WordCatalogue& catalogue)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<List>\r\n";
        int k = 0;
        for (const WordCatalogueType& type : catalogue) {
            ++k;
            text += "<Type Name=\"" + ScrambleText(type.strName, CatalogueKey(0)) + "\">\r\n";
            for (const WordCatalogueBook& book : type.books)
                text += "<Book T=\"" + ScrambleText(book.strGroup, CatalogueKey(k)) + "\" N=\"" +
                        ScrambleText(book.strName, CatalogueKey(k)) + "\"/>\r\n";
            text += "</Type>\r\n";
        }
        return text + "</List>\r\n";
    }

    void WriteCatalogue(const WordCatalogue& catalogue) { WriteRaw("Word/WordList.xml", CatalogueText(catalogue)); }
    void WriteRaw(const std::string& strName, const std::string& strText)
    {
        ASSERT_TRUE(WriteFileAtomic(App() + strName, strText));
    }

    BookChooserContext Context()
    {
        BookChooserContext context;
        context.strAppFolder = App();
        context.strIniPath = Ini();
        context.pKnewWordStore = &m_knew;
        context.pWordRecordStore = &m_records;
        context.pNewWordStore = &m_newWords;
        context.speak = [this](const std::string& strWord) { m_spoken.push_back(strWord); };
        context.loadCurLearnWords = [this](WordInfoMap& words) {
            words = m_curLearnWords;
            return static_cast<int>(words.size());
        };
        context.showHelp = [this](const std::string& strTopic) { m_helpTopics.push_back(strTopic); };
        return context;
    }

    TempFolder m_tmp;
    CKnewWordStore m_knew;
    CWordRecordStore m_records;
    CNewWordStore m_newWords;
    WordInfoMap m_curLearnWords;
    std::vector<std::string> m_spoken;
    std::vector<std::string> m_helpTopics;
};

// Waits until the web view's picture shows the colour somewhere in its middle band,
// so that a screenshot taken then holds what the page was given.
inline bool WaitForPicture(QWidget& view, QColor color)
{
    return WaitUntil([&] {
        const QImage image = view.grab().toImage();
        for (int y = image.height() / 4; y < image.height() * 3 / 4; y += 2)
            for (int x = 0; x < image.width(); x += 4)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    });
}

// A command as the page's script sends it.
inline void SendHtmlCommand(Window& target, std::string strCommand)
{
    target.SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
}
