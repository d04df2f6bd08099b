/*
 * Holds the two programs' fixed settings and reads the lesson server addresses from the
 * LessonServer section of the settings file. Each address is trimmed and stripped of trailing
 * slashes, so paths can be appended starting with '/'. The file also builds the text shown when a
 * server cannot be reached, and decides from a download outcome whether that text applies.
 */
#include "tools/sonvault/vaultprogram.h"

#include "common/text/scrambler.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/download/urldownloader.h"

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
    // The fields follow VaultProgram's order: the audio program shows 5 categories per row, has
    // the open-folder button and reports with lParam 1.
    static const VaultProgram program = {VaultKind::Sonvault, "Sonvault", "Audio", "Audio", "Audio",
                                         "/data/sonvault.zip", "Sonvault.html", "Audio/images", 5,
                                         "Korvane/Audio/", true, 1};
    return program;
}

const VaultProgram& PagevaultProgram()
{
    // The reading program shows 4 categories per row, has no open-folder button and reports with
    // lParam 0; its download root folder is the lowercase "read".
    static const VaultProgram program = {VaultKind::Pagevault, "Pagevault", "Read", "Read", "read",
                                         "/data/pagevault.zip", "Pagevault.html", "Read/images", 4,
                                         "Korvane/Read/", false, 0};
    return program;
}

std::string LessonServerAddress(const std::string& strIniPath)
{
    // The default address is decoded from the scrambled constant on every call and is used when
    // the Server setting gives no value.
    return WithoutTrailingSlash(GetPrivateProfileString(kSection, "Server", DecodeText(kScrambledServer, 0), strIniPath));
}

std::string LessonListServerAddress(const std::string& strIniPath)
{
    // Without a ListServer setting, the list host is the server address, which is already trimmed.
    return WithoutTrailingSlash(GetPrivateProfileString(kSection, "ListServer", LessonServerAddress(strIniPath), strIniPath));
}

std::string LessonServerUnreachableText(const std::string& strIniPath, bool bListServer)
{
    // The list host falls back to the server: the setting named is the one that gave the address.
    const bool bOwnListServer =
        bListServer && !GetPrivateProfileString(kSection, "ListServer", "", strIniPath).empty();
    const std::string strAddress = bListServer ? LessonListServerAddress(strIniPath) : LessonServerAddress(strIniPath);
    return str::Format("无法连接教材服务器：\n%s\n\n这个地址来自 Korvane.ini 中 [%s] 的 %s 设置。"
                       "请确认已连接互联网，并在该设置中填写可用的教材服务器地址。",
                       strAddress.c_str(), kSection, bOwnListServer ? "ListServer" : "Server");
}

bool IsServerUnreachable(const DownloadOutcome& outcome)
{
    // A network error that carries an HTTP status means the server did answer, so only status 0
    // counts as unreachable.
    return outcome.result == DownloadResult::InvalidUrl
           || (outcome.result == DownloadResult::NetworkError && outcome.nHttpStatus == 0);
}
