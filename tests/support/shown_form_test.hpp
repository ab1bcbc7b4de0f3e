#pragma once
// A fresh window for every test, shown and activated, on the program's all-zero state and
// under German settings. Form is the window class or a test's subclass of it.

#include "form.hpp"
#include "fresh_simulation_test.hpp"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace keilfeld::testing {

template <class Form>
class ShownFormTest : public FreshSimulationTest {
protected:
    void SetUp() override
    {
        FreshSimulationTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        form = std::make_unique<Form>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        FreshSimulationTest::TearDown();
    }

    std::unique_ptr<Form> form;
};

}  // namespace keilfeld::testing
