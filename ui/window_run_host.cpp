// The window's side of the run: the session's hooks tied to the window.

#include "ui/window_run_host.hpp"

#include "ui/fringe_display.hpp"
#include "ui/ruler_overlay.hpp"
#include "ui/screen_face_panel.hpp"

#include <QCheckBox>

#include <utility>

namespace keilfeld {

TWindowRunHost::TWindowRunHost(TSceneSession& session) : session_(session)
{
    session_.OnDrawingBegins = [this](std::int64_t, int) { drawingMessages_ = true; };
    session_.Messages = [this] {
        MessagePump.ProcessMessages();
        drawingMessages_ = false;
    };
    session_.WaitForMessagesHook = [this] { MessagePump.WaitForMessages(); };
    session_.OnWaveFrontDrawn = [this](int index) {
        if (OnWaveFrontDrawn)
            OnWaveFrontDrawn(index);
    };
    session_.OnStepEnded = [this](std::int64_t step, int activeCount) {
        // The messages after it are the step's end, also where a run ahead let the drawings' go by.
        drawingMessages_ = false;
        if (AtStepEnd)
            std::exchange(AtStepEnd, nullptr)();
        if (OnStepEnded)
            OnStepEnded(step, activeCount);
    };
    session_.OnFringesChanged = [this] {
        if (Fringes)
            Fringes->Show();
        if (ScreenFace)
            ScreenFace->ShowChanges();
        if (Ruler)
            Ruler->Sync();
    };
}

void TWindowRunHost::Attach(QCheckBox* leftSide, QCheckBox* rightSide)
{
    session_.LeftSide = leftSide->isChecked();
    session_.RightSide = rightSide->isChecked();
    // The drawing reads the boxes as they stand, however they came to change; the fringes
    // follow them at once, also while the run holds.
    const auto follow = [this, leftSide, rightSide] {
        session_.LeftSide = leftSide->isChecked();
        session_.RightSide = rightSide->isChecked();
        if (session_.ScreenFaceShown())
            session_.RefreshFringes();
    };
    for (QCheckBox* side : {leftSide, rightSide})
        QObject::connect(side, &QCheckBox::toggled, side, follow);
}

}  // namespace keilfeld
