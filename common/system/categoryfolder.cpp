/*
 * Cleans a category name into a folder name: TitleToFileName first, then what it leaves.
 */
#include "common/system/categoryfolder.h"

#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

std::string CategoryFolderName(std::string_view strName)
{
    std::string strFolder = TitleToFileName(std::string(strName));
    // What TitleToFileName leaves that a folder name still cannot hold.
    for (char c : std::string_view("*:"))
        str::Remove(strFolder, c);
    // Control bytes become blanks, but not a byte that is the second half of a two-byte character.
    for (std::size_t i = 0; i < strFolder.size(); ++i)
        if (static_cast<unsigned char>(strFolder[i]) < 0x20 && !str::IsTrailByte(strFolder, i))
            strFolder[i] = ' ';
    str::Trim(strFolder);
    return IsPlainName(strFolder) ? strFolder : std::string();
}
