// Test main for widget tests: one QApplication for the whole run.

#include "simulation/fpu_errors.hpp"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    keilfeld::InitFloatingPointEnvironment();
    // Widget tests need no display unless a test asks for a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
