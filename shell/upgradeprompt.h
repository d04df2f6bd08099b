#pragma once

// What the main window does once the upgrade description has been fetched: tell
// the user the verdict, offer a newer release with its notes and, when taken,
// refresh the updater, start it and, once it runs, close the main window.

#include "platform/types.h"
#include "shell/upgradecheck.h"

class Window;

class CUpgradePrompt {
public:
    // `check` was prepared with PrepareDownload and its description fetched into
    // GetDescriptionPath(); `bDownloaded` says whether that fetch succeeded.
    // TRUE when the program is handing over to the updater; when the updater cannot be
    // started the user is told and the main window stays open.
    static BOOL Conclude(CUpgradeCheck& check, bool bDownloaded, Window* pMainWnd);
};
