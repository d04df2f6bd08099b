#include "platform/fileio.h"

#include <gtest/gtest.h>

TEST(SafeNames, PlainNames)
{
    struct Row {
        std::string name;
        bool plain;
    } rows[] = {
        {"Lesson1.xml", true},
        {"第一课", true},
        {"a..b", true},
        {"...", true},
        {"\x95\x5C.txt", true},  // '\\' as the trail byte of a Chinese character
        {"", false},
        {".", false},
        {"..", false},
        {"../etc", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {"\\\\server", false},
        {"C:", false},
        {"c:file", false},
        {std::string("a\0b", 3), false},
        {"\x81/", false},  // a lead byte cannot hide a '/'
        {std::string("\x81\0", 2), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPlainName(row.name), row.plain);
    }
}

TEST(SafeNames, JoinKeepsNamesInsideTheirFolder)
{
    EXPECT_EQ(JoinPlainName("/app/Read", "课文.xml"), "/app/Read/课文.xml");
    EXPECT_EQ(JoinPlainName("/app/Read/", "a.xml"), "/app/Read/a.xml");
    EXPECT_EQ(JoinPlainName("C:\\app\\", "a.xml"), "C:\\app\\a.xml");
    // A folder ending in a character whose trail byte is '\\' still needs its separator.
    EXPECT_EQ(JoinPlainName("/app/\x95\x5C", "a"), "/app/\x95\x5C/a");
    EXPECT_FALSE(JoinPlainName("/app/Read", "../Korvane.ini"));
    EXPECT_FALSE(JoinPlainName("/app/Read", ".."));
    EXPECT_FALSE(JoinPlainName("", "a.xml"));
}
