#include "controls/voxtrel/privatefolder.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsOwnPrivateFolder(const std::string& strGbkPath)
{
    struct stat st {};
    const std::string strDisk = ToDiskPath(strGbkPath).string();
    return ::lstat(strDisk.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && (st.st_mode & 077) == 0;
}

std::string MakePrivateFolder(const std::string& strGbkPath)
{
    const std::string strDisk = ToDiskPath(strGbkPath).string();
    ::mkdir(strDisk.c_str(), 0700);
    return IsOwnPrivateFolder(strGbkPath) ? strGbkPath + "/" : std::string();
}

}  // namespace

std::string PrivateTempFolder()
{
    if (const char* pRuntime = std::getenv("XDG_RUNTIME_DIR"); pRuntime && *pRuntime) {
        const std::string strRuntime = FromDiskPath(pRuntime);
        if (IsOwnPrivateFolder(strRuntime)) {
            const std::string strFolder = MakePrivateFolder(strRuntime + "/korvane");
            if (!strFolder.empty())
                return strFolder;
        }
    }
    return MakePrivateFolder(GetTempFolder() + "korvane-" + std::to_string(::getuid()));
}
