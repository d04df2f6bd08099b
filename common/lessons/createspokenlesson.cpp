#include "common/lessons/createspokenlesson.h"

#include "common/lessons/lessondoc_p.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"

#include <optional>
#include <string>

bool CCreateSpokenLesson::SaveDialogue(std::string_view strBook, std::string_view strLesson,
                                       std::string_view strDialogue, SpokenLessonItemMap items)
{
    if (items.empty())
        return false;
    const std::optional<std::string> strPath = MakeSpokenLessonPath(strBook, strLesson);
    if (!strPath)
        return false;
    CXmlDoc doc;
    // Writing back what could not be read would replace the lesson by an empty file.
    if (!lessondoc::ReadDocument(*strPath, doc) && FileExists(*strPath))
        return false;

    if (lessondoc::FindTopLevel(doc, ScrambleText(std::string(strDialogue), kSpokenDialogueNameKey))) {
        doc.EnterElement();
        for (int n = 1; doc.FindElement("I"); ++n) {
            const auto it = items.find(n);
            if (it == items.end())
                continue;
            const SpokenLessonItem& item = it->second;
            doc.SetAttribute("E", ScrambleText(item.strEnglish, kSpokenEnglishKey));
            doc.SetAttribute("C", ScrambleText(item.strChinese, kSpokenChineseKey));
            doc.SetIntAttribute("K", item.nKnown);
        }
    }
    // CXmlDoc::Save writes a temporary file and renames it over the old lesson.
    return doc.Save(*strPath);
}
