#pragma once

// What the record-store tests share: a temporary application folder, a clock the test
// sets, and whole-file reads and writes by path inside that folder.

#include "platform/fileio.h"
#include "support/filesizelimit.h"
#include "support/tempfolder.h"
#include "common/stores/storeclock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class StoreTestClock {
public:
    void Set(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
    {
        m_time = std::tm{};
        m_time.tm_year = nYear - 1900;
        m_time.tm_mon = nMonth - 1;
        m_time.tm_mday = nDay;
        m_time.tm_hour = nHour;
        m_time.tm_min = nMinute;
        m_time.tm_sec = nSecond;
    }
    StoreClock Clock()
    {
        return [this] { return m_time; };
    }

private:
    std::tm m_time{};
};

class StoreTestFolder {
public:
    // The application folder as the program keeps it: GBK, ending in '/'.
    std::string App() const { return m_folder.Gbk(); }
    std::filesystem::path Disk(const std::string& relative) const { return m_folder.Path() / relative; }

    // `relative` is a GBK path, as the stores name their files.
    bool Exists(const std::string& relative) const
    {
        return FileExists(App() + relative) || FolderExists(App() + relative);
    }

    std::string Read(const std::string& relative) const
    {
        std::ifstream in(Disk(relative), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::create_directories(Disk(relative).parent_path());
        std::ofstream(Disk(relative), std::ios::binary) << text;
    }

    // Every file under the folder, relative and sorted.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path()))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(m_folder.Path()).string());
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    TempFolder m_folder;
};

