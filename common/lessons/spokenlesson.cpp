/*
 * Builds the path of a spoken lesson file and reads dialogues and the lesson index from it.
 * SetPath stores the path MakeSpokenLessonPath gives, or an empty one when a name is refused.
 * LoadDialogue and GetLessonNames each read the file afresh into their own document. SetPath must
 * come first, and every call sees the file as it is on disk at that moment.
 */
#include "common/lessons/spokenlesson.h"

#include "common/system/filehelpers.h"
#include "common/lessons/lessondoc_p.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

std::optional<std::string> MakeSpokenLessonPath(std::string_view strBook, std::string_view strLesson)
{
    // The lesson name is checked bare, before ".sls" is appended. A refused book name makes
    // JoinPlainName give nothing, and the path is abandoned.
    if (!IsPlainName(strLesson))
        return std::nullopt;
    std::optional<std::string> strFolder = JoinPlainName(GetAppFolder() + "Spoken", strBook);
    if (!strFolder)
        return std::nullopt;
    return JoinPlainName(*strFolder, std::string(strLesson) + ".sls");
}

bool CSpokenLesson::SetPath(std::string_view strBook, std::string_view strLesson)
{
    // A refused name clears any path set earlier, so later reads fail instead of reading the
    // previous lesson.
    m_strPath = MakeSpokenLessonPath(strBook, strLesson).value_or(std::string());
    return !m_strPath.empty();
}

bool CSpokenLesson::LoadDialogue(std::string_view strDialogue, SpokenLessonItemMap& items, bool bAll)
{
    items.clear();
    if (m_strPath.empty())
        return false;
    CXmlDoc doc;
    // The result is ignored: an unreadable file leaves the document empty, FindTopLevel then finds
    // nothing, and false is returned.
    lessondoc::ReadDocument(m_strPath, doc);
    // A dialogue's element is named by its scrambled name, so the name is scrambled before the
    // search.
    const std::string strName = ScrambleText(strDialogue.empty() ? "All" : std::string(strDialogue), kSpokenDialogueNameKey);
    if (!lessondoc::FindTopLevel(doc, strName))
        return false;
    doc.EnterElement();
    while (doc.FindElement("I")) {
        SpokenLessonItem item;
        item.nSex = str::ToInt(doc.GetAttribute("S"));
        item.strRole = UnscrambleText(doc.GetAttribute("R"), kSpokenRoleKey);
        item.strEnglish = UnscrambleText(doc.GetAttribute("E"), kSpokenEnglishKey);
        item.strChinese = UnscrambleText(doc.GetAttribute("C"), kSpokenChineseKey);
        item.nKnown = str::ToInt(doc.GetAttribute("K"));
        // Skipped sentences leave no gap: with K values 0, 1, 0 the two kept sentences get keys 1
        // and 2.
        if (bAll || item.nKnown == 0)
            items.emplace(static_cast<int>(items.size()) + 1, std::move(item));
    }
    // True even when the dialogue has no "I", or when every sentence was filtered out and the map
    // is empty.
    return true;
}

int CSpokenLesson::GetLessonNames(std::vector<std::string>& names) const
{
    names.clear();
    if (m_strPath.empty())
        return 0;
    CXmlDoc doc;
    lessondoc::ReadDocument(m_strPath, doc);
    for (const std::string& strStored : lessondoc::ReadStoredLessonNames(doc))
        names.push_back(UnscrambleText(strStored, kSpokenDialogueNameKey));
    return static_cast<int>(names.size());
}
