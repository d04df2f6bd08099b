#pragma once

// What the main window does once the upgrade description has been fetched: tell
// the user the verdict, offer a newer release with its notes and, when taken,
// refresh the updater, close the main window and hand over to the updater.

#include "platform/types.h"
#include "shell/upgradecheck.h"

class Window;

class CUpgradePrompt {
public:
    // `check` was prepared with PrepareDownload and its description fetched into
    // GetDescriptionPath(); `bDownloaded` says whether that fetch succeeded.
    // TRUE when the program is handing over to the updater.
    static BOOL Conclude(CUpgradeCheck& check, bool bDownloaded, Window* pMainWnd);
};
