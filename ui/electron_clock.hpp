#pragma once
// The electrons' frame clock: while electrons are shown and a run goes on unpaused, it lands
// the electrons due by a steady clock about thirty times a second and has the face-on screen
// shown again when it changed. Otherwise it does not run, so an idle or paused window is not
// woken for it. The run's message processing lets it fire during a run.

#include "scene/scene_session.hpp"

#include <QObject>
#include <QTimer>

#include <functional>

namespace keilfeld {

class TElectronClock : public QObject {
public:
    static constexpr int IntervalMs = 30;

    // changed: the face-on screen changed and is to be shown again.
    TElectronClock(QObject* parent, TSceneSession& session, std::function<void()> changed);

    // Runs from now on if the electrons are shown and nothing holds them; starting: a run is
    // about to begin (its handler runs the whole run).
    void Wake(bool starting = false);
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }

    // One tick: the due electrons landed, or the clock stopped when nothing can land.
    void Tick();

private:
    TSceneSession& session_;
    std::function<void()> changed_;
    QTimer timer_;
};

}  // namespace keilfeld
