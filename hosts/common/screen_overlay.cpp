/*
 * Keeps a list of overlays and, on each update, takes out the finished ones and moves the others
 * into the running scene. The list holds a reference of its own, so an overlay outlives both a
 * scene change and the moment it has no parent.
 */
#include "hosts/common/screen_overlay.h"

#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"

#include <algorithm>

namespace glimmerly {

void ScreenOverlay::close()
{
    // The list lets go only in the next update(), so an overlay can close itself from its own
    // handler.
    closed_ = true;
    removeFromParent(true);
}

void ScreenOverlays::show(const engine::RefPtr<ScreenOverlay>& overlay, double seconds)
{
    if (!overlay) return;
    shown_.push_back({overlay, seconds, seconds > 0});
    keepOnTop(*overlay);
}

void ScreenOverlays::update(double dt)
{
    for (Shown& s : shown_)
        if (s.timed && !s.overlay->closed() && (s.left -= dt) <= 0) {
            s.overlay->removeFromParent(true);
            s.timed = false;
            // A countdown can land exactly on 0, which the test below does not match, so -1 marks
            // it as over.
            s.left = -1;
        }
    std::erase_if(shown_, [](const Shown& s) { return s.overlay->closed() || s.left < 0; });
    for (Shown& s : shown_) keepOnTop(*s.overlay);
}

std::vector<ScreenOverlay*> ScreenOverlays::shown() const
{
    std::vector<ScreenOverlay*> out;
    for (const Shown& s : shown_) out.push_back(s.overlay.get());
    return out;
}

void ScreenOverlays::keepOnTop(ScreenOverlay& overlay)
{
    engine::SceneRunner& runner = engine::Engine::get().runner();
    // During a slide it stays with the scene it was on, which the slide draws.
    engine::Scene* scene = runner.runningScene();
    if (!scene || (overlay.parent() && runner.transition())) return;
    // An overlay without a parent is its own root, so a new one also goes on to be added.
    const engine::Node* root = &overlay;
    while (root->parent()) root = root->parent();
    if (root == scene) return;
    overlay.removeFromParent(false);
    scene->addChild(engine::RefPtr<engine::Node>(&overlay), kZ);
}

} // namespace glimmerly
