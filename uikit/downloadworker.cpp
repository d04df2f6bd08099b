/*
 * Runs one download into param.strTarget, sets param.strCacheFile to it only on success, then
 * notifies param.pNotify when set.
 */
#include "uikit/downloadworker.h"

#include "uikit/bscallback.h"

int DownloadThreadProc(DownloadThreadParam& param)
{
    CBSCallback callback(param.pNotify, param.pCancelEvent);
    param.strCacheFile.clear();
    param.outcome = CUrlDownloader::DownloadToFile(param.strUrl, param.strTarget, callback);
    if (param.outcome.Succeeded())
        param.strCacheFile = param.strTarget;
    if (param.pNotify)
        param.pNotify->PostDone();
    return 0;
}
