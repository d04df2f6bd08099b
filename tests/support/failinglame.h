#pragma once

// The failing MP3 encoder (failinglame.cpp) as an application folder's own encoder,
// "DLL/libmp3lame.so.0", failing at one step: "init", "encode" or "flush". The test
// program names the built library in KORV_FAILING_LAME_PATH. The encoder and the
// choice of step go with the object.

#include "support/tempfolder.h"

#include <filesystem>
#include <system_error>

class ScopedFailingEncoder {
public:
    ScopedFailingEncoder(const std::filesystem::path& appFolder, const char* pszStep)
        : m_path(appFolder / "DLL" / "libmp3lame.so.0"), m_step("KORV_TEST_LAME_FAILS", pszStep)
    {
        std::filesystem::create_directories(m_path.parent_path());
        // A copy of another moment may still be mapped: it is replaced, never overwritten.
        std::filesystem::remove(m_path);
        std::filesystem::copy_file(KORV_FAILING_LAME_PATH, m_path);
    }
    ~ScopedFailingEncoder()
    {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    ScopedFailingEncoder(const ScopedFailingEncoder&) = delete;
    ScopedFailingEncoder& operator=(const ScopedFailingEncoder&) = delete;

private:
    std::filesystem::path m_path;
    ScopedEnv m_step;
};
