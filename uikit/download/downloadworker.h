#pragma once

#include "platform/types.h"
#include "uikit/download/urldownloader.h"

#include <string>

class CCancelEvent;
class IDownloadNotify;
class IProgressBar;

// The worker's parameter record: filled by the dialog before each start and left
// alone while the worker runs; the worker writes only strCacheFile and outcome.
struct DownloadThreadParam {
    IDownloadNotify* pNotify = nullptr;
    CCancelEvent* pCancelEvent = nullptr;
    std::string strUrl;
    std::string strCacheFile;  // the file the download produced, "" after a failure
    BOOL bUnzip = FALSE;
    std::string strTarget;     // file to write, or folder to unpack into (GBK)
    std::string strKeptFolder; // a folder of the target that unpacking leaves alone
    IProgressBar* pProgress = nullptr;  // driven while a package is unpacked
    DownloadOutcome outcome;
};

// Body of the download worker thread: fetches the item, puts it in place or
// unpacks it, then posts the done notice. Returns the thread's exit code (0).
int DownloadThreadProc(DownloadThreadParam& param);
