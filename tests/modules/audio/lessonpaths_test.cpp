/*
 * Tests that LessonPathUnder joins a lesson name onto a root folder only for plain relative names
 * and returns an empty string for any other name. A name is refused if it is absolute, is empty,
 * contains . or .. parts, or ends in or repeats a slash.
 */
#include "modules/audio/list/lessonpaths.h"

#include <gtest/gtest.h>

TEST(AudioListLessonPaths, OnlyPlainRelativeNamesGivePathsUnderTheRoot)
{
    struct Case {
        const char* pszName;
        const char* pszExpected;
    } cases[] = {
        {"VOA", "/data/Audio/VOA"},
        {"VOA/2024/Lesson 1", "/data/Audio/VOA/2024/Lesson 1"},
        {"VOA\\sub\\Lesson", "/data/Audio/VOA\\sub\\Lesson"},
        {"", ""},
        {"/", ""},
        {"/etc", ""},
        {"..", ""},
        {".", ""},
        {"VOA/../..", ""},
        {"VOA/", ""},
        {"VOA//x", ""},
        {"..\\..\\x", ""},
        // Names whose characters end in the byte of a backslash are plain names.
        {"\xD5\x5C\xD6\x5C", "/data/Audio/\xD5\x5C\xD6\x5C"},
        {"VOA/\xD5\x5C", "/data/Audio/VOA/\xD5\x5C"},
        {"\xD5\x5C/..", ""},
    };
    // Backslashes aren't treated as separators in the accepted names, yet a name of backslashed ..
    // parts is refused.
    for (const Case& c : cases)
        EXPECT_EQ(LessonPathUnder("/data/Audio", c.pszName), c.pszExpected) << "name '" << c.pszName << "'";
    // An empty root gives no path even for a plain name.
    EXPECT_EQ(LessonPathUnder("", "VOA"), "");
}
