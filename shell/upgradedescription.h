#pragma once

// "Download/Upgrade.xml" as the check reads it:
//   <Korvane><Version V="newest" L="lowest that can be upgraded"/></Korvane>
//   <Upgrade><Version V="newest updater" P="package file" D="SHA-256 hex" S="Ed25519 hex"/></Upgrade>
// The updater's package is named relative to the description's own address and is
// used only when its digest and signature check out.

#include "shell/upgradeversion.h"

#include <optional>
#include <string>
#include <string_view>

struct UpgradePackageInfo {
    std::string strName;       // a plain file name beside the description
    std::string strDigest;     // SHA-256 of the package, hex
    std::string strSignature;  // Ed25519 signature of the package, hex
};

class CUpgradeDescription {
public:
    // Reads the description from its bytes (UTF-8, as the server sends it). Empty
    // text on success, otherwise the message that tells the user why it was refused.
    std::string Parse(std::string_view bytes);

    const CUpgradeVersion& GetVersion() const { return *m_version; }
    const CUpgradeVersion& GetLowest() const { return *m_lowest; }
    // Nothing when the description offers no updater.
    const std::optional<CUpgradeVersion>& GetUpdaterVersion() const { return m_updaterVersion; }
    const UpgradePackageInfo& GetUpdaterPackage() const { return m_package; }

private:
    std::optional<CUpgradeVersion> m_version;
    std::optional<CUpgradeVersion> m_lowest;
    std::optional<CUpgradeVersion> m_updaterVersion;
    UpgradePackageInfo m_package;
};
