#pragma once

// The decisions of the upgrade check, apart from any window: where the description
// is fetched to, what the fetched description means for the installed version, the
// refresh of the updater and the hand-over to it.

#include "shell/upgradedescription.h"

#include <optional>
#include <string>
#include <string_view>

enum class UpgradeVerdict {
    DownloadFailed,  // this check fetched nothing; an earlier description is not read
    Unreadable,      // the description is malformed, truncated or incomplete
    TooOld,          // the installation is below the lowest upgradable version
    UpToDate,
    Newer,           // offer the upgrade
};

struct UpgradeDecision {
    UpgradeVerdict verdict = UpgradeVerdict::DownloadFailed;
    std::string strMessage;  // what to tell the user; empty for Newer
};

// A package to fetch: from the address into the file.
struct UpgradeDownload {
    std::string strUrl;
    std::string strTarget;
};

class CUpgradeCheck {
public:
    // The application folder ends in '/'; the settings file holds the description's
    // address and the trusted key.
    CUpgradeCheck(std::string strAppFolder, std::string strIniPath);

    std::string GetDescriptionUrl() const;
    // "Download/Upgrade.xml" of the application folder.
    std::string GetDescriptionPath() const;
    // "Upgrade" of the application folder, the only updater this program starts or ends.
    std::string GetUpdaterPath() const;

    // Creates the download folder and removes the description of an earlier check,
    // so that a failed download can never leave an old one to be read.
    bool PrepareDownload() const;

    // `bDownloaded`: the description of this check arrived. `strInstalledVersion`: the
    // running program's version.
    UpgradeDecision Evaluate(bool bDownloaded, std::string_view strInstalledVersion);

    // Ends running copies of our own updater. When the evaluated description offers
    // a newer one than the installed updater, returns where its package is to be
    // fetched (an earlier copy of that file is removed first).
    std::optional<UpgradeDownload> PrepareUpdaterRefresh();
    // Installs the fetched package once its digest and signature check out. Empty
    // text when it was installed; otherwise the message, and the old updater stays.
    std::string InstallUpdater() const;

    // Writes "Upgrade.ini" for the updater and starts it; false when it could not start.
    bool StartUpdater(std::string_view strAppName) const;

private:
    std::string PackagePath() const;

    std::string m_strAppFolder;
    std::string m_strIniPath;
    bool m_bEvaluated = false;
    CUpgradeDescription m_description;
};
