/*
 * Creates and removes per-test temporary folders, sets environment variables for one scope, and
 * lists what a folder holds. TempFolder makes a unique folder with mkdtemp and removes it with all
 * its contents when destroyed. ScopedEnv records the variable's earlier value, or that it had
 * none, and restores or unsets it.
 */
#include "support/tempfolder.h"

#include "platform/fileio.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korv-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so `pattern` must be a writable string and
    // becomes the folder's path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The error_code form keeps the destructor from throwing, even when the folder is already
    // gone.
    std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::Gbk() const
{
    return FromDiskPath(m_path) + "/";
}

std::string TempFolder::Gbk(const std::string& name) const
{
    return Gbk() + name;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name)
{
    // m_had tells an unset variable from one set to empty, so the destructor can unset it instead
    // of leaving it empty.
    if (const char* old = std::getenv(name)) {
        m_had = true;
        m_old = old;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

std::set<std::string> FolderTree(const std::filesystem::path& root)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.insert(entry.path().lexically_relative(root).generic_string());
    return names;
}
