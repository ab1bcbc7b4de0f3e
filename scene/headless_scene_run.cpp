/*
 * Chooses the fixed painter for a windowless session and attaches a surface where wanted.
 */
#include "scene/headless_scene_run.hpp"

namespace keilfeld {

namespace {
std::unique_ptr<TSceneFixedPainter> PainterFor(THeadlessSceneRun::TBackground background)
{
    if (background == THeadlessSceneRun::TBackground::ScenePanel)
        return std::make_unique<TLayoutScenePainter>();
    return std::make_unique<TBlackScenePainter>();
}
}  // namespace

THeadlessSceneRun::THeadlessSceneRun(TBackground background) : Session(DesktopPixel, PainterFor(background))
{
    // Needs Session built first, as it takes its picture's address; otherwise surface_ stays
    // empty.
    if (background == TBackground::ScenePanel)
        surface_.emplace(&Session.Picture());
}

}  // namespace keilfeld
