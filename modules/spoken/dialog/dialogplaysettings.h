#pragma once

// How the dialogue player speaks a line, kept in section [Dialog] of "Korvane.ini".

#include <string>

struct DialogPlaySettings {
    int nSpeakChinese = 0;  // non-zero: each line's Chinese is spoken too
    int nEnglishTimes = 3;
    int nChineseTimes = 1;
    int nSpace1 = 1;  // seconds after a speaking that another speaking of the line follows
    int nSpace2 = 1;  // seconds after the line's last speaking, before the next line

    void Load(const std::string& strIniPath);
    void Save(const std::string& strIniPath) const;
};
