/*
 * Loads a reading lesson. Name, description and T come from the top-level "Info" when it is there.
 * Each "Item" of the top-level "Lesson" is numbered from 1 in file order. ReadLessonItem::Trim
 * strips white space from an item's five texts.
 */
#include "common/lessons/readlesson.h"

#include "common/lessons/lessondoc_p.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

void ReadLessonItem::Trim()
{
    for (std::string* pText : {&strImage, &strVideo, &strAudio, &strEnglish, &strChinese})
        str::Trim(*pText);
}

bool CReadLesson::Load(std::string_view strPath)
{
    // A missing file returns before any member is touched.
    if (!FileExists(strPath))
        return false;
    CXmlDoc doc;
    if (!lessondoc::ReadDocument(strPath, doc))
        return false;

    // Without an Info element the previous name, description and T stay, although the sentences
    // below are always replaced.
    if (lessondoc::FindTopLevel(doc, "Info")) {
        m_strName = UnscrambleText(doc.GetAttribute("N"), kReadLessonNameKey);
        m_strDescription = UnscrambleText(doc.GetAttribute("D"), kReadLessonDescriptionKey);
        m_nT = str::ToInt(doc.GetAttribute("T"));
    }

    ReadLessonItemMap items;
    if (lessondoc::FindTopLevel(doc, "Lesson")) {
        doc.EnterElement();
        while (doc.FindElement("Item")) {
            ReadLessonItem item;
            item.strEnglish = UnscrambleText(doc.GetAttribute("E"), kReadLessonEnglishKey);
            item.strChinese = UnscrambleText(doc.GetAttribute("C"), kReadLessonChineseKey);
            // The picture name is the one text stored unscrambled.
            item.strImage = doc.GetAttribute("I");
            item.strVideo = UnscrambleText(doc.GetAttribute("V"), kReadLessonVideoKey);
            item.strAudio = UnscrambleText(doc.GetAttribute("A"), kReadLessonAudioKey);
            item.nBold = str::ToInt(doc.GetAttribute("B"));
            item.nStartTime = str::ToInt(doc.GetAttribute("T1"));
            item.nEndTime = str::ToInt(doc.GetAttribute("T2"));
            // Keys count the items already kept, so the third Item gets key 3. nNumber is never
            // set here and stays 0.
            items.emplace(static_cast<int>(items.size()) + 1, std::move(item));
        }
    }
    // The map is built locally and assigned at the end, so a file without a Lesson element empties
    // the sentences.
    m_mapItems = std::move(items);
    return true;
}
