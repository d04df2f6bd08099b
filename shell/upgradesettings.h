#pragma once

// Where the upgrade check looks and whom it trusts: section "Upgrade" of
// "Korvane.ini", key "Url" (the address of the upgrade description) and key
// "PublicKey" (the Ed25519 key, 64 hex digits, that signs every updater package).
// Both default to the program's own built-in values.

#include <string>
#include <string_view>

// The project's package-signing public key.
inline constexpr std::string_view kUpgradePublicKey = "3e8f0af18eaba43d6ebd1a343969490d9014a2ddd0b92f4df269a7c43b5524ab";

std::string GetUpgradeDescriptionUrl(std::string_view strIniPath);
std::string GetUpgradePublicKey(std::string_view strIniPath);
