#pragma once

// What the two settings dialogs of the learning status page share.

#include "common/system/filehelpers.h"
#include "platform/strutil.h"
#include "uikit/skin/skindialog.h"

#include <array>
#include <cstdlib>
#include <string>

// The settings sections of the four learn types, in the dialogs' row order.
inline constexpr std::array<const char*, 4> kLearnSettingSections = {"FirstLearn", "ExplainLearn", "SpellLearn",
                                                                     "ListenLearn"};

inline std::string IniOrDefault(std::string strIniPath)
{
    return strIniPath.empty() ? GetIniPath() : strIniPath;
}

// The number typed into an edit control, read as atoi reads it: 0 for no number.
inline int ReadTypedNumber(const CSkinDialog& dlg, int nID)
{
    return std::atoi(str::Trimmed(dlg.GetDlgItemText(nID)).c_str());
}
