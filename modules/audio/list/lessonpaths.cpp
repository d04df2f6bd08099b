#include "modules/audio/list/lessonpaths.h"

bool IsSafeLessonName(const std::string& strName)
{
    if (strName.empty() || strName.front() == '/' || strName.front() == '\\')
        return false;
    std::size_t nStart = 0;
    while (nStart <= strName.size()) {
        std::size_t nEnd = strName.find_first_of("/\\", nStart);
        if (nEnd == std::string::npos)
            nEnd = strName.size();
        const std::string strPart = strName.substr(nStart, nEnd - nStart);
        if (strPart.empty() || strPart == "." || strPart == "..")
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

std::string LessonPathUnder(const std::string& strRoot, const std::string& strName)
{
    if (strRoot.empty() || !IsSafeLessonName(strName))
        return {};
    return strRoot + "/" + strName;
}
