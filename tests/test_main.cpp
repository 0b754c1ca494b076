// Test entry point: one application object on Qt's offscreen platform for every test.
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    application.SetTitle("ピタロ");
    application.Initialize();
    return RUN_ALL_TESTS();
}
