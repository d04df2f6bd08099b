/*
 * Maps a word to its picture file and to its download address. The word is folded and scrambled
 * into a name made only of letters; PicturePath joins that name to the picture folder, and
 * PictureDownloadUrl puts it into the server pattern. The folder and the pattern come from the
 * settings file, with the application folder and the built-in address as defaults.
 */
#include "controls/glyphora/wordpicture.h"

#include "common/text/scrambler.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"

#include <algorithm>

namespace {

// The picture server's address pattern, kept scrambled like the program's other
// built-in addresses; a setting can name another server.
const char* const kScrambledServer = "ADFXHRDNEMBPJPAYCYJNJICPHFDREEIOAPDQIDJPJGGIDDHABKFJFJFWFKAVFIHQGEJOGUIBECIPETHM";

} // namespace

std::string ScrambledWordName(std::string_view word, std::uint16_t startKey)
{
    // Folding comes before reversal, so "Ice-Cream" and "ice cream" both become "maerc eci" before
    // scrambling.
    std::string text = str::ToLower(word);
    for (char from : {'-', '_', '/', '\\'})
        str::Replace(text, from, ' ');
    std::reverse(text.begin(), text.end());
    std::string name;
    name.reserve(text.size() * 2);
    std::uint16_t key = startKey;
    for (char ch : text) {
        // Each byte is XORed with the key's high byte. With kPictureNameKey (61742) that byte is
        // 241, so "a" (97) gives 144. The key then changes with every byte, so one differing
        // character alters every later pair.
        const auto o = static_cast<unsigned char>(static_cast<unsigned char>(ch) ^ (key >> 8));
        key = static_cast<std::uint16_t>(15440u - (static_cast<unsigned>(key) + o) * 3822u);
        // Each byte becomes two letters: 144 gives 'a'+5 and 'a'+14, so "fo". The first letter
        // never goes past 'j', because bytes stop at 255.
        name += static_cast<char>('a' + o / 26);
        name += static_cast<char>('a' + o % 26);
    }
    return name;
}

std::string PictureFolder(const std::string& strAppFolder, const std::string& strIniPath)
{
    return GetPrivateProfileString("Glyphora", "Folder", strAppFolder + "Word/Image", 255, strIniPath);
}

std::string PicturePath(const std::string& strFolder, std::string_view word)
{
    std::string folder = strFolder;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + "/" + ScrambledWordName(word, kPictureNameKey) + ".wif";
}

std::string PercentEncodeUtf8(std::string_view gbkText)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : GbkToUtf8(gbkText)) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string FillPlaceholders(const std::string& strPattern, const std::string& value)
{
    std::string result;
    std::size_t pos = 0;
    // The search resumes in the pattern after each "%s", so a "%s" inside value is never expanded:
    // "a%sb%s" with "x" gives "axbx".
    for (std::size_t at = strPattern.find("%s"); at != std::string::npos; at = strPattern.find("%s", pos)) {
        result.append(strPattern, pos, at - pos);
        result += value;
        pos = at + 2;
    }
    result.append(strPattern, pos, std::string::npos);
    return result;
}

std::string PictureDownloadUrl(const std::string& strPattern, std::string_view word)
{
    // Only the first "%s" is filled. The name holds only lower-case letters, which
    // percent-encoding leaves unchanged.
    const std::size_t at = strPattern.find("%s");
    if (at == std::string::npos)
        return {};
    std::string url = strPattern;
    url.replace(at, 2, PercentEncodeUtf8(ScrambledWordName(word, kPictureNameKey)));
    return url;
}

std::string PictureServerPattern(const std::string& strIniPath)
{
    // The built-in address is decoded on every call and serves as the setting's default.
    return GetPrivateProfileString("Glyphora", "PictureServer", DecodeText(kScrambledServer, 0), strIniPath);
}
