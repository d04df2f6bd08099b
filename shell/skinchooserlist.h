#pragma once

// The skins of "Skin/Skin.xml" and what choosing one writes to "Skin.ini". The
// chooser dialog shows the table this builds and applies the skin a click names.

#include "platform/types.h"

#include <map>
#include <string>
#include <string_view>

struct SkinInfo {
    std::string strName;    // caption under the preview
    std::string strFolder;  // folder under "Skin/"
    COLORREF crTitleBK = 0;
    COLORREF crButtonBK = 0;
    COLORREF crPageBK = 0;
};

// "RRGGBB" as the platform's colour value 0x00BBGGRR. Leading hex digits are read as
// far as they go, so a damaged value gives a colour rather than a failure.
COLORREF SkinColorFromHex(std::string_view hex);

// True for a folder name a skin may have: a plain name (it stays inside "Skin/") short
// enough to read back whole from the 50-character "SkinPath" setting.
bool IsUsableSkinFolder(std::string_view folder);

// Reads strXmlPath into `skins` (emptied first) and returns the markup of the preview
// table, with the highlight over the skin whose folder equals strCurrent (letter case
// ignored). Names are escaped; folders go into links percent-encoded; elements whose
// folder is not usable are left out. A missing file gives an empty table.
std::string BuildSkinTable(const std::string& strXmlPath, const std::string& strCurrent,
                           const std::string& strAppFolder, std::map<std::string, SkinInfo>& skins);

// Writes the skin's colours and folder to section strSection of strSkinIniPath, and
// the section name to "SubWindow" and to the download programs' sections that follow
// this program. FALSE when a value could not be written.
BOOL WriteSkinChoice(const SkinInfo& skin, const std::string& strSkinIniPath, const std::string& strSection);
