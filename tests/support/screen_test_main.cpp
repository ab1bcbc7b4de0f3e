// Test main for tests of what reaches a real screen: a private Xvfb for the whole run, and
// one QApplication on it through the X11 platform.

#include "simulation/fpu_errors.hpp"
#include "tests/support/xvfb_server.hpp"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    keilfeld::InitFloatingPointEnvironment();
    std::unique_ptr<keilfeld::testing::XvfbServer> server;
    if (!::testing::GTEST_FLAG(list_tests)) {
        server = std::make_unique<keilfeld::testing::XvfbServer>();
        if (server->Display().empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        qputenv("DISPLAY", server->Display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // listing the tests needs no screen
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
