#pragma once

// Creating, deleting and listing folder trees by absolute GBK path, with the
// one-byte error codes the callers test. Never touches the current directory.

#include <string>
#include <vector>

class CFolderUtil {
public:
    enum : char {
        ERR_NONE = 0,
        ERR_NOT_FOUND = 'e',      // the folder does not exist (DeleteFolder, ListFiles)
        ERR_DELETE = 'f',         // a file or the folder cannot be deleted
        ERR_CREATE = 'g',         // a folder cannot be created, or the path is empty or relative
        ERR_ENTER = 'h',          // the folder cannot be read (DeleteFolder)
        ERR_EXISTS = 'l',         // the folder exists and creation was not forced
    };

    // Creates every missing level of strPath. An existing folder gives ERR_EXISTS,
    // or ERR_CREATE when forced, since its last level cannot be created again.
    char CreateFolder(const std::string& strPath, int bForce);
    // Removes the folder with everything in it whose name does not start with '.'.
    // A read-only file is not deleted: the result is ERR_DELETE and the folder stays.
    char DeleteFolder(const std::string& strPath);
    // Appends the full paths of the entries whose names contain strPattern ("*.*"
    // and "" match all), descending into sub-folders when bRecurse is set, then
    // sorts the whole list.
    char ListFiles(const std::string& strPattern, const std::string& strFolder, std::vector<std::string>& list,
                   bool bRecurse);

    char GetLastError() const { return m_chError; }

private:
    char Fail(char chError) { return m_chError = chError; }
    char ListInto(const std::string& strPattern, const std::string& strFolder, std::vector<std::string>& list,
                  bool bRecurse);

    char m_chError = ERR_NONE;
};
