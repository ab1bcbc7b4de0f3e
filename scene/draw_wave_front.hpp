#pragma once
// Erasing and redrawing one wave front on the paint box.

#include "canvas.hpp"

namespace keilfeld {

// What the drawing needs of the window.
class TDrawHost {
public:
    virtual ~TDrawHost() = default;
    virtual bool LeftSideChecked() = 0;   // CheckBox1, "linke Seite"
    virtual bool RightSideChecked() = 0;  // CheckBox2, "rechte Seite"
    virtual TCanvas& PaintBoxCanvas() = 0;
};

// Erases wave front Index's previous image, sets its four point marks and draws its current
// segments, and stores the new pixel positions. A position that cannot be rounded raises the
// invalid-operation error before anything is drawn. The run processes the messages that come
// before every drawing, and decides whether it still takes place.
void DrawWaveFront(int Index, TDrawHost& host);

}  // namespace keilfeld
