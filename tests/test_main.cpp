// Test entry point: one application object on Qt's offscreen platform for every test.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as CTest does to find them, needs no windowing system.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    application.SetTitle("ピタロ");
    application.Initialize();
    return RUN_ALL_TESTS();
}
