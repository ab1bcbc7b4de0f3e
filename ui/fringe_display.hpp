#pragma once
// "Intensität am Schirm" on the window: the session's fringes shown over the observation
// screen. The session refreshes the profile at a steady cadence of steps, at once when the box
// is ticked or a side box changes, into fixed buffers: a refresh allocates nothing. With the
// box unticked nothing of it shows.

#include "simulation/fringes.hpp"

#include <QObject>

namespace keilfeld {

class TForm1;

class TFringeDisplay : public QObject {
public:
    explicit TFringeDisplay(TForm1& form);

    void SetShown(bool shown);
    bool Shown() const;
    // The profile changed: shown again.
    void Show();

    const TFringeProfile& Profile() const;

private:
    TForm1& form_;
};

}  // namespace keilfeld
