/*
 * Reads and writes the five player settings as integers under one INI section. Load and Save use
 * the same key for each field, and the defaults in Load match the struct's initializers.
 */
#include "modules/spoken/dialog/dialogplaysettings.h"

#include "platform/profile.h"

#include <string>

void DialogPlaySettings::Load(const std::string& strIniPath)
{
    // A missing key leaves the default, so without an INI file English is spoken three times and
    // Chinese is not spoken.
    nSpeakChinese = GetPrivateProfileInt("Dialog", "SpeechSpokenChinese", 0, strIniPath);
    nEnglishTimes = GetPrivateProfileInt("Dialog", "SpeechSpokenEnglishTimes", 3, strIniPath);
    nChineseTimes = GetPrivateProfileInt("Dialog", "SpeechSpokenChineseTimes", 1, strIniPath);
    nSpace1 = GetPrivateProfileInt("Dialog", "Space1", 1, strIniPath);
    nSpace2 = GetPrivateProfileInt("Dialog", "Space2", 1, strIniPath);
}

void DialogPlaySettings::Save(const std::string& strIniPath) const
{
    // Each value is written as decimal text, which GetPrivateProfileInt reads back as the same
    // integer.
    WritePrivateProfileString("Dialog", "SpeechSpokenChinese", std::to_string(nSpeakChinese), strIniPath);
    WritePrivateProfileString("Dialog", "SpeechSpokenEnglishTimes", std::to_string(nEnglishTimes), strIniPath);
    WritePrivateProfileString("Dialog", "SpeechSpokenChineseTimes", std::to_string(nChineseTimes), strIniPath);
    WritePrivateProfileString("Dialog", "Space1", std::to_string(nSpace1), strIniPath);
    WritePrivateProfileString("Dialog", "Space2", std::to_string(nSpace2), strIniPath);
}
