#include "tools/sonvault/vaultprogram.h"

#include "common/text/scrambler.h"
#include "platform/profile.h"
#include "platform/strutil.h"

namespace {

// "http://lessons.korvane.invalid"
constexpr const char* kScrambledServer = "ADFXHRDNCJJOHWCJCMIRHWEDGTDNHXDUAPJVCLBVGVDPGAHZBDDRJADMJVIJ";
constexpr const char* kSection = "LessonServer";

std::string WithoutTrailingSlash(std::string strAddress)
{
    str::Trim(strAddress);
    while (!strAddress.empty() && strAddress.back() == '/')
        strAddress.pop_back();
    return strAddress;
}

}  // namespace

const VaultProgram& SonvaultProgram()
{
    static const VaultProgram program = {VaultKind::Sonvault, "Sonvault", "Audio", "Audio", "Audio",
                                         "/data/sonvault.zip", "Sonvault.html", "Audio/images", 5,
                                         "Korvane/Audio/", true, 1};
    return program;
}

const VaultProgram& PagevaultProgram()
{
    static const VaultProgram program = {VaultKind::Pagevault, "Pagevault", "Read", "Read", "read",
                                         "/data/pagevault.zip", "Pagevault.html", "Read/images", 4,
                                         "Korvane/Read/", false, 0};
    return program;
}

std::string LessonServerAddress(const std::string& strIniPath)
{
    return WithoutTrailingSlash(GetPrivateProfileString(kSection, "Server", DecodeText(kScrambledServer, 0), strIniPath));
}

std::string LessonListServerAddress(const std::string& strIniPath)
{
    return WithoutTrailingSlash(GetPrivateProfileString(kSection, "ListServer", LessonServerAddress(strIniPath), strIniPath));
}
