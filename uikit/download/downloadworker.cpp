/*
 * Runs one download on the worker thread. A plain item is written straight to its target. A
 * package is fetched into a temporary file, unpacked into the target folder, and the temporary
 * file is then removed. The result goes into the record's outcome and strCacheFile, and the done
 * notice is posted only after every write to the record.
 */
#include "uikit/download/downloadworker.h"

#include "common/system/filehelpers.h"
#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "uikit/download/bscallback.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// A private file name in the user's temporary folder for a package on its way to
// being unpacked.
std::string MakePackagePath()
{
    const std::string strFolder = GetTempFolder();
    if (strFolder.empty())
        return {};
    std::string pattern = (ToDiskPath(strFolder) / "korvane-package-XXXXXX").string();
    // mkstemp creates the file under a unique name in place of XXXXXX. Only the name is kept, and
    // the descriptor is closed at once.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return FromDiskPath(pattern);
}

void FetchPackage(DownloadThreadParam& param, CBSCallback& callback)
{
    const std::string strPackage = MakePackagePath();
    if (strPackage.empty()) {
        param.outcome.result = DownloadResult::WriteError;
        param.outcome.strError = "cannot create a temporary file";
        return;
    }
    param.outcome = CUrlDownloader::DownloadToFile(param.strUrl, strPackage, callback);
    if (param.outcome.Succeeded()) {
        param.strCacheFile = strPackage;
        CZipExtractor extractor;
        extractor.SetKeptFolder(param.strKeptFolder);
        if (!extractor.ExtractAll(strPackage, param.strTarget, param.pProgress)) {
            // An unpack failure replaces the successful download's result with UnpackError.
            param.outcome.result = DownloadResult::UnpackError;
            param.outcome.strError = "cannot unpack the package";
        }
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing. The temporary file is removed
    // whether the download and unpacking succeeded or not.
    std::filesystem::remove(ToDiskPath(strPackage), ec);
}

}  // namespace

int DownloadThreadProc(DownloadThreadParam& param)
{
    CBSCallback callback(param.pNotify, param.pCancelEvent);
    // Cleared first, so a failed run leaves it empty instead of naming an earlier run's file.
    param.strCacheFile.clear();
    if (param.bUnzip) {
        FetchPackage(param, callback);
    } else {
        param.outcome = CUrlDownloader::DownloadToFile(param.strUrl, param.strTarget, callback);
        if (param.outcome.Succeeded())
            param.strCacheFile = param.strTarget;
    }
    // Posted last, so the owner's join after the done notice never races with further writes to
    // param.
    if (param.pNotify)
        param.pNotify->PostDone();
    return 0;
}
