#pragma once
// A fresh window for every test, shown and activated, with its own simulation in the
// program's all-zero start state, and under German settings. Form is the window class or a
// test's subclass of it.

#include "simulation/fpu_errors.hpp"
#include "ui/form.hpp"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace keilfeld::testing {

template <class Form>
class ShownFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitFloatingPointEnvironment();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        form = std::make_unique<Form>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { form.reset(); }

    std::unique_ptr<Form> form;
};

}  // namespace keilfeld::testing
