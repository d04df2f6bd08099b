#pragma once

// Brings a newer updater into the application folder from its downloaded package:
// refuses the package unless digest and signature check out, unpacks it into a
// staging folder and only then moves the files into place.

#include "shell/upgradedescription.h"

#include <string>

class CUpgradeInstaller {
public:
    // The application folder ends in '/'.
    CUpgradeInstaller(std::string strAppFolder, std::string strPublicKeyHex);

    // Empty text when the package was installed, otherwise the message that tells the
    // user why not; then nothing of the application folder has been replaced. The
    // package file is removed either way.
    std::string Install(const std::string& strPackagePath, const UpgradePackageInfo& package) const;

private:
    std::string Unpack(const std::string& strPackagePath) const;
    std::string MoveIntoPlace() const;

    std::string m_strAppFolder;
    std::string m_strPublicKeyHex;
    std::string m_strStaging;
};
