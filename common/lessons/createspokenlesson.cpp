#include "common/lessons/createspokenlesson.h"

#include "common/lessons/lessondoc_p.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"

#include <optional>
#include <set>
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

    // The dialogue's element is found by its scrambled name, so strDialogue must match the stored
    // name exactly.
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

bool CCreateSpokenLesson::SaveLesson(std::string_view strPath, const std::vector<SpokenDialogue>& dialogues)
{
    if (dialogues.empty())
        return false;
    std::set<std::string> names;
    for (const SpokenDialogue& dialogue : dialogues) {
        // An empty name scrambles to an empty element name; a repeated one could never
        // be read, since the reader takes the first element of a name.
        if (dialogue.strName.empty() || dialogue.items.empty() || !names.insert(dialogue.strName).second)
            return false;
    }
    CXmlDoc doc;
    doc.AddElement("Lesson");
    doc.EnterElement();
    // The index lists the dialogues in the vector's order, and their elements follow in that same
    // order.
    for (const SpokenDialogue& dialogue : dialogues) {
        doc.AddElement("I");
        doc.SetAttribute("N", ScrambleText(dialogue.strName, kSpokenDialogueNameKey));
    }
    doc.LeaveElement();
    for (const SpokenDialogue& dialogue : dialogues) {
        doc.AddElement(ScrambleText(dialogue.strName, kSpokenDialogueNameKey));
        doc.EnterElement();
        for (const auto& [nKey, item] : dialogue.items) {
            doc.AddElement("I");
            doc.SetIntAttribute("S", item.nSex);
            doc.SetAttribute("R", ScrambleText(item.strRole, kSpokenRoleKey));
            doc.SetAttribute("E", ScrambleText(item.strEnglish, kSpokenEnglishKey));
            doc.SetAttribute("C", ScrambleText(item.strChinese, kSpokenChineseKey));
            doc.SetIntAttribute("K", item.nKnown);
        }
        doc.LeaveElement();
    }
    return doc.Save(strPath);
}
