#include "uikit/html/htmlschemes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char** argv)
{
    // Listing the tests must work without a display too.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--gtest_list_tests")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    // The page schemes must be known before the application object exists.
    RegisterHtmlSchemes();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
