#pragma once
// A push button that, like the classic desktop's, is pressed by Enter as well as Space
// when it has the focus; a held key repeats the click.

#include <QPushButton>

namespace keilfeld {

class TButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace keilfeld
