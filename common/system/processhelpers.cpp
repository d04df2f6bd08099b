/*
 * Thin wrappers over the platform process calls: a text holding '/' is matched against full
 * executable paths, any other text against file names, and an empty text matches nothing.
 */
#include "common/system/processhelpers.h"

#include "platform/process.h"

namespace {

ProcessMatch MatchFor(std::string_view text)
{
    return text.find('/') != std::string_view::npos ? ProcessMatch::FullPath : ProcessMatch::FileName;
}

} // namespace

pid_t FindProcessByName(std::string_view text)
{
    if (text.empty())
        return 0;
    const std::vector<pid_t> found = FindProcesses(text, MatchFor(text));
    return found.empty() ? 0 : found.front();
}

void ReapexByName(std::string_view text)
{
    if (!text.empty())
        EndProcesses(text, MatchFor(text));
}

bool QueryOsVersion()
{
    OsVersion version;
    return QueryOsVersion(version);
}
