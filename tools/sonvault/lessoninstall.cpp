/*
 * Moves an unpacked lesson into the download root, and reads the scrambled item lists it contains.
 * Both installers work in the same order: read the list from Data/<code>.ls, create the category
 * folders, copy pictures and recordings, write the lesson file, and only then delete the unpacked
 * folder through RemoveUnpacked. Every create, copy, write and delete first passes LiesUnder,
 * which resolves both paths and compares them step by step. The file also prepends entries to a
 * category's default list and writes the report section of the settings file.
 */
#include "tools/sonvault/lessoninstall.h"

#include "common/lessons/createreadlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/xml/xmldoc.h"
#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Scrambling keys of the item lists the lesson server sends.
constexpr std::uint16_t kItemEnglishKey = 52076;
constexpr std::uint16_t kItemChineseKey = 49538;
constexpr std::uint16_t kItemTimeKey = 63948;
constexpr std::uint16_t kItemTextIKey = 47591;
constexpr std::uint16_t kItemTextAKey = 61907;
constexpr std::uint16_t kItemTextVKey = 64059;
constexpr std::uint16_t kInfoTitleKey = 59407;
constexpr std::uint16_t kInfoDescriptionKey = 60482;

// Links are followed for the part of the path that exists and the rest is normalised, so ".."
// steps and links compare as their targets. An error yields an empty path, which LiesUnder
// rejects.
fs::path Resolved(std::string_view strPath)
{
    std::error_code ec;
    fs::path path = fs::weakly_canonical(ToDiskPath(strPath), ec);
    return ec ? fs::path() : path.lexically_normal();
}

// The files under `strFolder` and its sub-folders whose names contain the pattern,
// in sorted path order.
std::vector<std::string> ListLessonFiles(const std::string& strFolder, const std::string& strPattern)
{
    std::vector<std::string> files;
    CFolderUtil folders;
    folders.ListFiles(strPattern, strFolder, files, true);
    // Only paths that exist as files are kept from what ListFiles returned.
    std::erase_if(files, [](const std::string& strPath) { return !FileExists(strPath); });
    return files;
}

// Both ends are checked: the source must lie among the unpacked files and the target inside its
// root. If either check fails, nothing is copied.
bool CopyInto(const std::string& strSource, const std::string& strTarget, const std::string& strSourceRoot,
              const std::string& strTargetRoot)
{
    if (!LiesUnder(strSource, strSourceRoot) || !LiesUnder(strTarget, strTargetRoot))
        return false;
    return ShellCopyFile(strSource, strTarget);
}

bool MakeFolderUnder(const std::string& strFolder, const std::string& strRoot)
{
    if (!LiesUnder(strFolder, strRoot))
        return false;
    // Success is judged by the folder existing afterwards, so a folder that was already there also
    // counts.
    CreateFolderLevels(strFolder);
    return FolderExists(strFolder);
}

void RemoveUnpacked(const LessonInstallPlace& place)
{
    // The lesson folder must lie strictly inside the unpack folder. With an empty date it would be
    // the unpack folder itself, and that is never deleted.
    if (LiesUnder(place.LessonUnpackFolder(), place.strUnpackFolder) &&
        Resolved(place.LessonUnpackFolder()) != Resolved(place.strUnpackFolder))
        CFolderUtil().DeleteFolder(place.LessonUnpackFolder());
}

}  // namespace

bool LiesUnder(std::string_view strPath, std::string_view strRoot)
{
    const fs::path path = Resolved(strPath);
    const fs::path root = Resolved(strRoot);
    if (path.empty() || root.empty() || !path.is_absolute() || !root.is_absolute())
        return false;
    // Each step of the root must equal the path's step at the same place. Root "/a/b" and path
    // "/a/bc/d" differ at "b" against "bc", so a shared text prefix is not enough.
    auto itRoot = root.begin();
    auto itPath = path.begin();
    for (; itRoot != root.end(); ++itRoot, ++itPath) {
        if (itRoot->empty() && std::next(itRoot) == root.end())
            break;  // a root written with a trailing separator
        if (itPath == path.end() || *itPath != *itRoot)
            return false;
    }
    // A path equal to the root passes, because the loop ends with the root's last step.
    return true;
}

void ReadLessonItems(const std::string& strPath, LyricLineMap& lines)
{
    // The map is cleared before the file check, so a missing file leaves it empty rather than
    // holding stale lines.
    lines.clear();
    CXmlDoc doc;
    if (!FileExists(strPath))
        return;
    // The list has no root element, so the document is not well-formed: its
    // top-level elements are read all the same.
    doc.Load(strPath);
    // Each line's end is set from the next line's start; the last line's nEnd is not set here.
    LyricLine* pPrevious = nullptr;
    int nNumber = 0;
    while (doc.FindElement("Item")) {
        LyricLine line;
        line.nNumber = ++nNumber;
        line.nStart = ParseTimeStamp(UnscrambleText(doc.GetAttribute("T"), kItemTimeKey));
        line.strEnglish = UnscrambleText(doc.GetAttribute("E"), kItemEnglishKey);
        line.strChinese = UnscrambleText(doc.GetAttribute("C"), kItemChineseKey);
        if (pPrevious)
            pPrevious->nEnd = line.nStart;
        // Lines are keyed by start time, so of two items with the same time only the later stays
        // in the map, though both are counted in the numbering.
        pPrevious = &(lines[line.nStart] = std::move(line));
    }
}

void ReadReadingLessonItems(const std::string& strPath, std::string& strTitle, std::string& strDescription,
                            ReadLessonItemMap& sentences)
{
    sentences.clear();
    CXmlDoc doc;
    if (!FileExists(strPath))
        return;
    doc.Load(strPath);
    // The title and description come from the Info element's T and D attributes, which are read
    // before the items.
    if (doc.FindElement("Info")) {
        strTitle = UnscrambleText(doc.GetAttribute("T"), kInfoTitleKey);
        strDescription = UnscrambleText(doc.GetAttribute("D"), kInfoDescriptionKey);
    }
    int n = 0;
    while (doc.FindElement("Item")) {
        ReadLessonItem item;
        item.nBold = str::ToInt(doc.GetAttribute("B"));
        item.strImage = UnscrambleText(doc.GetAttribute("I"), kItemTextIKey);
        item.strVideo = UnscrambleText(doc.GetAttribute("V"), kItemTextVKey);
        item.strAudio = UnscrambleText(doc.GetAttribute("A"), kItemTextAKey);
        item.strEnglish = UnscrambleText(doc.GetAttribute("E"), kItemEnglishKey);
        item.strChinese = UnscrambleText(doc.GetAttribute("C"), kItemChineseKey);
        item.nStartTime = ParseTimeStamp(UnscrambleText(doc.GetAttribute("T"), kItemTimeKey));
        // Sentence n ends where sentence n+1 starts, and sentences are numbered from 1 in file
        // order.
        if (n > 0)
            sentences[n].nEndTime = item.nStartTime;
        sentences[++n] = std::move(item);
    }
}

bool InstallAudioLesson(const LessonInstallPlace& place, const std::string& strFileName)
{
    const std::string strData = place.DataFolder();
    LyricLineMap lines;
    // A missing or unreadable list leaves the lines empty, and the install still goes on.
    ReadLessonItems(strData + place.strFileCode + ".ls", lines);
    const std::string strTarget = place.CategoryFolder() + strFileName;
    if (!IsPlainName(strFileName) || !MakeFolderUnder(place.CategoryFolder(), place.strRoot))
        return false;
    // Every match of an extension is copied onto the single name strFileName plus that extension.
    // Copy results are not used, so only the .mls write decides the outcome.
    for (const char* pExtension : {".jpg", ".mp3"})
        for (const std::string& strFile : ListLessonFiles(strData, pExtension))
            CopyInto(strFile, strTarget + pExtension, place.strUnpackFolder, place.CategoryFolder());
    CMediaLyricFile subtitles;
    subtitles.m_mapLines = std::move(lines);
    if (!LiesUnder(strTarget + ".mls", place.CategoryFolder()) || !subtitles.SaveMls(strTarget + ".mls"))
        return false;
    // The unpacked folder is removed only after the .mls is written, so a failed install leaves it
    // in place.
    RemoveUnpacked(place);
    return true;
}

bool InstallReadingLesson(const LessonInstallPlace& place, int nType)
{
    const std::string strData = place.DataFolder();
    CCreateReadLesson lesson;
    ReadReadingLessonItems(strData + place.strFileCode + ".ls", lesson.m_strName, lesson.m_strDescription,
                           lesson.m_mapItems);
    const std::string strCategory = place.CategoryFolder();
    // Both sub-folders must exist before anything is copied, and a failure on either stops the
    // install with nothing copied.
    if (!MakeFolderUnder(strCategory + "Images", place.strRoot) ||
        !MakeFolderUnder(strCategory + "Audio", place.strRoot))
        return false;
    const struct {
        const char* pExtension;
        const char* pFolder;
    } kinds[] = {{".jpg", "Images/"}, {".mp3", "Audio/"}};
    for (const auto& kind : kinds)
        for (const std::string& strFile : ListLessonFiles(strData, kind.pExtension)) {
            // Copies get the date as a prefix, so a file "p1.jpg" becomes "Images/" + date +
            // "p1.jpg", and lessons that use the same media names do not collide.
            const std::string strName = place.strDate + GetFileNamePart(strFile, false, false) + kind.pExtension;
            // Files whose resulting name fails IsPlainName are skipped.
            if (IsPlainName(strName))
                CopyInto(strFile, strCategory + kind.pFolder + strName, place.strUnpackFolder, strCategory);
        }
    // The name is date plus file code, the same key with ".rls" that ParseLessonListText looks up
    // to mark a lesson installed.
    const std::string strLesson = strCategory + place.strDate + place.strFileCode + ".rls";
    if (!LiesUnder(strLesson, strCategory) || !lesson.Save(strLesson, nType))
        return false;
    RemoveUnpacked(place);
    return true;
}

bool InsertDefaultListEntry(const std::string& strListPath, const std::string& strFile, const std::string& strName)
{
    CXmlDoc entry;
    entry.AddElement("I");
    entry.SetAttribute("F", strFile);
    entry.SetAttribute("N", strName);
    std::string strDoc;
    std::string strResult;
    int nFlags = 0;
    // An existing list must be read first, and if the read fails nothing is written. When the file
    // is missing, strDoc stays empty and the new file holds only the entry.
    if (FileExists(strListPath) && !CXmlDoc::ReadTextFile(strListPath, strDoc, strResult, nFlags))
        return false;
    // The new entry's text goes before the old contents, so the newest lesson comes first. The
    // flags read from the old file are used for the save.
    return CXmlDoc::Save(strListPath, entry.GetDoc() + strDoc, strResult, nFlags);
}

void WriteLessonReport(const std::string& strIniPath, const std::string& strSection, const std::string& strType,
                       const std::string& strName, const std::string& strFile)
{
    // Type, Name and File are written one after another into the same section.
    WritePrivateProfileString(strSection, "Type", strType, strIniPath);
    WritePrivateProfileString(strSection, "Name", strName, strIniPath);
    WritePrivateProfileString(strSection, "File", strFile, strIniPath);
}
