#pragma once

#include <filesystem>
#include <set>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as a GBK path ending in '/', as the program keeps its folders.
    std::string Gbk() const;
    // GBK path of `name` inside the folder.
    std::string Gbk(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// Every file and folder below `root`, as paths relative to it with '/'.
std::set<std::string> FolderTree(const std::filesystem::path& root);
