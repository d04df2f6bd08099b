#include "platform/component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Korvane registers its controls and keeps per-user state in the user's own folders;
// a test that read them would pass or fail depending on whether the user ever ran
// Korvane, and one that wrote them would change the user's settings.
TEST(MainWindowFolders, TestsNeverReachTheUsersOwnSettings)
{
    const std::string own = std::string(KORV_BUILD_DIR) + "/testhome/";
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(std::string(value).rfind(own, 0), 0u) << name << " = " << value;
    }
    EXPECT_EQ(ControlRegistryPath().rfind(own, 0), 0u) << ControlRegistryPath();
}

}  // namespace
