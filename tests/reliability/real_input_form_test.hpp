#pragma once
// The observed window driven through the window system's input path, as a user's mouse
// reaches it.

#include "tests/reliability/observed_form.hpp"
#include "tests/reliability/real_input.hpp"

#include <optional>

namespace keilfeld::testing {

class RealInputFormTest : public ObservedFormTest {
protected:
    void SetUp() override
    {
        ObservedFormTest::SetUp();
        input.emplace(*form);
    }

    void Click(QWidget& control)
    {
        input->Advance(500);  // no double click
        input->Click(control);
    }

    std::optional<TRealInput> input;
};

}  // namespace keilfeld::testing
