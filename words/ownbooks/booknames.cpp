/*
 * Checks and normalises book names that the learner types, and recognises the own-book type. The
 * name check steps through the string one character at a time, using str::CharLength, so the bytes
 * inside a double-byte character are never read as separators.
 */
#include "words/ownbooks/booknames.h"

#include "platform/strutil.h"

std::string CheckBookName(std::string_view strName)
{
    const std::string strTrimmed = str::Trimmed(strName);
    if (strTrimmed.empty())
        return "名字不能为空!";
    // Only single-byte characters are looked at: "\\" and "|" are also GBK trail bytes.
    bool bBadChar = false;
    for (std::size_t i = 0; i < strTrimmed.size(); i += str::CharLength(strTrimmed, i)) {
        const unsigned char ch = static_cast<unsigned char>(strTrimmed[i]);
        if (ch < 0x20 || ch == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(ch)) != std::string_view::npos)
            bBadChar = true;
    }
    // ".." is refused anywhere in the name, so "a..b" is refused as well.
    if (bBadChar || strTrimmed.find("..") != std::string::npos)
        return "名字不能含有 \\ / : * ? \" < > | 、\"..\" 或控制字符，请另取名字!";
    return {};
}

std::string OwnBookName(std::string_view strName)
{
    std::string strBook(strName);
    str::Remove(strBook, '-');
    return strBook;
}

bool IsOwnBookType(std::string_view strType)
{
    return str::EqualsNoCase(strType, kOwnBookType);
}
