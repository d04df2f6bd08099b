/*
 * Builds a word book file from the lessons and lesson names held by CCreateWordLesson. SetLessons
 * stores the lessons and recounts the word total. Save turns both into an XML document: an "Info"
 * element with the scrambled version, word total and T, then the "Lesson" index, then one element
 * per lesson, named by its scrambled name, holding an "I" per word.
 */
#include "common/lessons/createwordlesson.h"

#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/lessons/trimworditem.h"
#include "common/xml/xmldoc.h"
#include "platform/strutil.h"

#include <algorithm>

void CCreateWordLesson::SetLessons(WordBookLessonMap lessons)
{
    // The total is reset and recounted on each call, so it always matches the lessons last given;
    // lessons of 20 and 35 words give 55.
    m_lessons = std::move(lessons);
    m_nWordTotal = 0;
    for (const auto& [strName, words] : m_lessons)
        m_nWordTotal += static_cast<int>(words.size());
}

bool CCreateWordLesson::Save(std::string_view strPath) const
{
    // Both checks return before any document is built, so the file on disk is not touched.
    if (m_lessonNames.empty() || m_lessons.empty())
        return false;
    // An empty name scrambles to an empty element name, which would break the file.
    if (std::any_of(m_lessons.begin(), m_lessons.end(), [](const auto& lesson) { return lesson.first.empty(); }))
        return false;

    CXmlDoc doc;
    doc.AddElement("Info");
    doc.SetAttribute("V", ScrambleText(m_strVersion, kWordBookVersionKey));
    doc.SetAttribute("C", ScrambleText(std::to_string(m_nWordTotal), kWordBookTotalKey));
    doc.SetAttribute("T", ScrambleText(std::to_string(m_nT), kWordBookTKey));

    // Index names come from m_lessonNames and are not checked against the map's keys. They use the
    // same key as the lesson element names.
    doc.AddElement("Lesson");
    doc.EnterElement();
    for (const std::string& strName : m_lessonNames) {
        doc.AddElement("I");
        doc.SetAttribute("N", ScrambleText(strName, kWordLessonNameKey));
    }
    doc.LeaveElement();

    for (const auto& [strName, words] : m_lessons) {
        doc.AddElement(ScrambleText(strName, kWordLessonNameKey));
        doc.EnterElement();
        for (const auto& [nKey, original] : words) {
            // A copy is trimmed so that Save stays const and the stored lessons keep their white
            // space.
            WordInfo word = original;
            TrimWordItem(word);
            doc.AddElement("I");
            doc.SetAttribute("W", ScrambleText(word.strWord, kWordKey));
            doc.SetAttribute("P", ScrambleText(word.strPhonetic, kWordPhoneticKey));
            doc.SetAttribute("E", ScrambleText(NormalizeExplanation(word.strExplain), kWordExplainKey));
            // The lesson number is written as plain text, unscrambled.
            doc.SetIntAttribute("I", word.nLessonNumber);
            // Trimming has already run, so a "|#" mark is empty here. Examples of two bytes or
            // fewer get no S attribute at all.
            if (word.strExamples.size() > 2) {
                std::string strExamples = word.strExamples;
                str::Replace(strExamples, "[", "~");
                str::Replace(strExamples, "【", "~");
                str::Replace(strExamples, "]", "^");
                str::Replace(strExamples, "】", "^");
                doc.SetAttribute("S", ScrambleText(strExamples, kWordExamplesKey));
            }
        }
        doc.LeaveElement();
    }
    // CXmlDoc::Save writes a temporary file and renames it over the old book.
    return doc.Save(strPath);
}
