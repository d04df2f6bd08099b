/*
 * Builds the reading lesson as an XML document whose text attributes are each scrambled with a key
 * of their own, then saves it in one call.
 */
#include "common/lessons/createreadlesson.h"

#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"

bool CCreateReadLesson::Save(std::string_view strPath, int nT) const
{
    CXmlDoc doc;
    doc.AddElement("Info");
    doc.SetAttribute("N", ScrambleText(m_strName, kReadLessonNameKey));
    doc.SetAttribute("D", ScrambleText(m_strDescription, kReadLessonDescriptionKey));
    doc.SetIntAttribute("T", nT);

    doc.AddElement("Lesson");
    doc.EnterElement();
    // Items go out in the map's key order; the keys themselves are not written, only the order
    // they give.
    for (const auto& [nKey, original] : m_mapItems) {
        ReadLessonItem item = original;
        item.Trim();
        doc.AddElement("Item");
        doc.SetAttribute("E", ScrambleText(item.strEnglish, kReadLessonEnglishKey));
        doc.SetAttribute("C", ScrambleText(item.strChinese, kReadLessonChineseKey));
        // The image name is written as it stands, unlike the other texts of the item.
        doc.SetAttribute("I", item.strImage);
        doc.SetAttribute("V", ScrambleText(item.strVideo, kReadLessonVideoKey));
        doc.SetAttribute("A", ScrambleText(item.strAudio, kReadLessonAudioKey));
        doc.SetIntAttribute("B", item.nBold);
        doc.SetIntAttribute("T1", item.nStartTime);
        doc.SetIntAttribute("T2", item.nEndTime);
    }
    doc.LeaveElement();
    // CXmlDoc::Save writes a temporary file and renames it over the old lesson.
    return doc.Save(strPath);
}
