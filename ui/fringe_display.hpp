#pragma once
// "Intensität am Schirm": the fringes computed from the run's wave fronts and shown over the
// observation screen. The profile is refreshed at a steady cadence of steps, at once when
// the box is ticked or a side box changes, and its fixed buffers are reused: a refresh
// allocates nothing. With the box unticked nothing of it shows.

#include "fringes.hpp"

#include <QObject>
#include <QString>

#include <cstdint>

namespace keilfeld {

class TForm1;

class TFringeDisplay : public QObject {
public:
    static constexpr std::int64_t RefreshSteps = TFringeProfile::RefreshSteps;

    explicit TFringeDisplay(TForm1& form);

    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // At the end of a step of the run.
    void StepEnded(std::int64_t step)
    {
        if (shown_ && step % RefreshSteps == 0)
            Refresh();
    }
    // Computes the profile from the wave fronts as they are now and shows it.
    void Refresh();

    const TFringeProfile& Profile() const { return profile_; }

private:
    TForm1& form_;
    TFringeProfile profile_;
    bool shown_ = false;
};

}  // namespace keilfeld
