#pragma once
// Erasing and redrawing one wave front on the paint box.

#include "scene/canvas.hpp"
#include "simulation/wave_fronts.hpp"

namespace keilfeld {

// What the drawing needs of the window.
class TDrawHost {
public:
    virtual ~TDrawHost() = default;
    virtual bool LeftSideChecked() = 0;   // CheckBox1, "linke Seite"
    virtual bool RightSideChecked() = 0;  // CheckBox2, "rechte Seite"
    virtual TCanvas& PaintBoxCanvas() = 0;
};

// Erases the wave front Front's previous image, sets its four point marks and draws its current
// segments, and stores the new pixel positions. A position that cannot be rounded raises the
// invalid-operation error before anything is drawn. The run processes the messages that come
// before every drawing, and decides whether it still takes place.
// Returns whether point 1 stood high enough for the middle segment, which is drawn only
// while both halves are.
bool DrawWaveFront(TWaveFront& Front, TDrawHost& host);

// Draws the wave front Front again as its last drawing left it, at its stored pixel positions,
// for the halves now chosen, and changes nothing of it: brings a held run's wave fronts back
// onto a wiped scene. middleHigh is what DrawWaveFront returned at that drawing.
void RedrawLastDrawing(const TWaveFront& Front, TDrawHost& host, bool middleHigh);

}  // namespace keilfeld
