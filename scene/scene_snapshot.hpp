#pragma once
// The scene as the window shows it, as one picture at the layout's size: the dark or the light
// view, with the fringes over it while they are shown. What Ctrl+C puts on the clipboard.

#include "scene/scene_session.hpp"

#include <QImage>
#include <QString>

namespace keilfeld {

// session's picture must be in the desktop's pixel layout; caption is the fringes' caption as
// the front end words it (with its decimal separator).
QImage SceneSnapshot(const TSceneSession& session, const QString& caption);

}  // namespace keilfeld
