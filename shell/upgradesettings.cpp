#include "shell/upgradesettings.h"

#include "common/text/scrambler.h"
#include "platform/profile.h"

namespace {

// The address of the upgrade description, kept scrambled like every built-in address.
constexpr const char* kDescriptionUrl =
    "ADFXHRDNEMBPJPAYCVBYEAIEGKDIGGAQBGGLGXCBBFBMDMHDFJJEGWDDHFEHJKIBIWGKCGJUDCEDJFFZGMFIJPFZAP";

}  // namespace

std::string GetUpgradeDescriptionUrl(std::string_view strIniPath)
{
    return GetPrivateProfileString("Upgrade", "Url", DecodeText(kDescriptionUrl, FALSE), strIniPath);
}

std::string GetUpgradePublicKey(std::string_view strIniPath)
{
    return GetPrivateProfileString("Upgrade", "PublicKey", kUpgradePublicKey, strIniPath);
}
