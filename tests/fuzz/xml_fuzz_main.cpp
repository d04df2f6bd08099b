// libFuzzer entry point for CXmlDoc.

#include "xml_fuzz_input.h"

#include "platform/fileio.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // Made once per process: a temporary folder named with the process id, so parallel fuzzing
    // processes never share files, turned into the program's own path text by FromDiskPath.
    static const std::string strFolder = [] {
        std::string folder = FromDiskPath(std::filesystem::temp_directory_path()) + "/korv_xml_fuzz_" +
                             std::to_string(::getpid()) + "/";
        CreateFolders(folder);
        return folder;
    }();
    // Only inputs whose size is a multiple of 16, about one in sixteen, also go through the file
    // load and save.
    std::string strError = FuzzXmlInput(pData, nSize, strFolder, nSize % 16 == 0);
    if (!strError.empty()) {
        std::fprintf(stderr, "%s\n", strError.c_str());
        // Aborting makes libFuzzer keep this input as a crash after the error is printed.
        std::abort();
    }
    return 0;
}
