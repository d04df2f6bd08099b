/*
 * Checks which book names CheckBookName accepts, where an empty result means the name is usable,
 * and that OwnBookName removes every dash, so a name made only of dashes becomes empty.
 */
#include "words/ownbooks/booknames.h"

#include <gtest/gtest.h>

#include <string>

TEST(BookName, RefusesNamesThatWouldBecomePaths)
{
    struct Case {
        std::string name;
        bool usable;
    };
    const Case cases[] = {
        {"我的单词", true},
        {"my words 2", true},
        {"a-b", true},
        {"琝", true},  // a GBK character whose trail byte is "\"
        {"", false},
        {"   ", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:x", false},
        {"why?", false},
        {"star*", false},
        {"\"quoted\"", false},
        {"<tag>", false},
        {"pipe|", false},
        {"..", false},
        {"a..b", false},
        {std::string("tab\tname"), false},
        {std::string("line\nbreak"), false},
    };
    // The case's name is streamed after a failing check so the row that failed can be told apart
    // from the others.
    for (const Case& c : cases)
        EXPECT_EQ(CheckBookName(c.name).empty(), c.usable) << c.name;
}

TEST(BookName, OwnBookNameDropsDashes)
{
    EXPECT_EQ(OwnBookName("my-words"), "mywords");
    EXPECT_EQ(OwnBookName("--"), "");
    EXPECT_EQ(OwnBookName("单词-表"), "单词表");
}
