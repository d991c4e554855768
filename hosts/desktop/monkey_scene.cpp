#include "monkey_scene.h"

#include "engine/base/engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/runner/transition.h"
#include "engine/scene/image_button.h"
#include "engine/scene/menu.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace glimmerly {

using namespace engine;

namespace {

Vec2 centre(const Node& n)
{
    Rect b = n.worldBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

bool listensForTouches(const Node& n)
{
    for (EventListener* l : Engine::get().dispatcher().listenersFor(&n))
        if (l->isEnabled() && l->kind() != EventListener::Kind::Key) return true;
    return false;
}

void collect(const Node& n, MonkeyView& view)
{
    if (!n.isVisible()) return;
    if (n.numberOfRunningActions() > 0) view.animating = true;
    if (auto* menu = dynamic_cast<const Menu*>(&n)) {
        if (!menu->isEnabled()) return;
        for (auto& c : n.children())
            if (auto* b = dynamic_cast<const ImageButton*>(c.get()); b && b->isVisible() && b->isEnabled())
                view.targets.push_back(centre(*b));
    } else if (listensForTouches(n)) {
        // A listener over the whole screen says nothing of where to touch: it still counts as
        // a way in, at the screen's centre.
        view.targets.push_back(centre(n));
    }
    for (auto& c : n.children()) collect(*c, view);
}

} // namespace

MonkeyView readMonkeyView(const SceneRunner& runner)
{
    MonkeyView view;
    Scene* scene = runner.runningScene();
    if (!scene) return view;
    // A paused runner moves nothing, a slide included; while a screen slides in, no touch gets
    // through. A slide that stands still is a lock-out like any other.
    bool moving = !runner.isPaused();
    view.animating = moving && runner.transition() != nullptr;
    // While a screen slides in, it is the one shown.
    const Scene* shown = runner.transition() ? runner.transition()->incoming().get() : scene;
    auto ownClass = [](const Node& n) { return n.isVisible() && n.className() != n.typeName(); };
    for (auto& layer : shown->children()) {
        if (!ownClass(*layer)) continue;
        view.screen = layer->className();
        // An overlay on the screen (the alert) is a screen of its own: "Splash/RingAlert".
        for (auto& c : layer->children())
            if (ownClass(*c)) view.screen += "/" + c->className();
    }
    collect(*scene, view);
    if (!moving) view.animating = false;
    if (runner.transition()) view.targets.clear();
    return view;
}

} // namespace glimmerly
