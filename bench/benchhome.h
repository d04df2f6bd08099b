#pragma once

// Every bench runs with home, configuration, cache, data and runtime folders of its
// own, made fresh in the temporary folder and removed at exit, so that nothing it
// starts or registers reads or writes the user's own settings (controls.ini and the
// like). Call first thing in main, before any library reads the environment.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchHome {
public:
    BenchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("bench home");
            std::exit(1);
        }
        m_root = pattern;
        Use("HOME", "home");
        Use("XDG_CONFIG_HOME", "config");
        Use("XDG_CACHE_HOME", "cache");
        Use("XDG_DATA_HOME", "data");
        Use("XDG_RUNTIME_DIR", "runtime");
        std::filesystem::permissions(m_root / "runtime", std::filesystem::perms::owner_all);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
    ~BenchHome()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    const std::filesystem::path& Root() const { return m_root; }

private:
    void Use(const char* pVariable, const char* pFolder)
    {
        const std::filesystem::path folder = m_root / pFolder;
        std::filesystem::create_directories(folder);
        ::setenv(pVariable, folder.c_str(), 1);
    }

    std::filesystem::path m_root;
};
