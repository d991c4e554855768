/*
 * Builds a JSON snapshot of what is on screen, reading the graph without changing it. dumpScene
 * writes the runner's clock, surface size, pause state and transition, then hands the root to
 * dumpNode, which recurses through the children. During a slide the root is the transition itself,
 * so the scenes it holds appear as its children. The Engine context must exist, since the size
 * comes from it.
 */
#include "engine/runner/scene_dump.h"

#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

Json dumpNode(const Node& n)
{
    // Optional fields that describe() leaves unset produce no key, so a reader must not expect
    // picture, enabled or particles on each node.
    NodeDescription d;
    n.describe(d);
    Rect box = n.worldBoundingBox();
    Json j = Json::object();
    j["type"] = n.typeName();
    j["class"] = n.className();
    if (d.picture) j["picture"] = *d.picture;
    j["x"] = n.position().x;
    j["y"] = n.position().y;
    j["scaleX"] = n.scaleX();
    j["scaleY"] = n.scaleY();
    j["rotation"] = n.rotation();
    j["opacity"] = n.opacity();
    j["visible"] = n.isVisible();
    j["z"] = n.localZOrder();
    j["tag"] = n.tag();
    // Nodes that are not sprites still get both flip keys, as false.
    bool flipX = false, flipY = false;
    if (auto* s = dynamic_cast<const Sprite*>(&n)) {
        flipX = s->isFlippedX();
        flipY = s->isFlippedY();
    }
    j["flipX"] = flipX;
    j["flipY"] = flipY;
    if (d.enabled) j["enabled"] = *d.enabled;
    if (d.particles) j["particles"] = *d.particles;
    j["box"] = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    j["actions"] = n.numberOfRunningActions();
    Json children = Json::array();
    for (auto& c : n.children()) children.push_back(dumpNode(*c));
    j["children"] = std::move(children);
    return j;
}

Json dumpScene(const SceneRunner& runner)
{
    Size size = Engine::get().visibleSize();
    Json j = Json::object();
    j["time"] = microseconds(runner.time());
    j["size"] = {size.width, size.height};
    j["paused"] = runner.isPaused();
    if (auto* t = runner.transition())
        j["transition"] = {{"from", t->edge() == TransitionMoveIn::Edge::Left    ? "left"
                                    : t->edge() == TransitionMoveIn::Edge::Right ? "right"
                                                                                 : "none"},
                           {"duration", microseconds(t->duration())},
                           {"elapsed", microseconds(t->elapsed())}};
    else j["transition"] = nullptr;
    // The key is written even when no scene runs, holding an empty value then.
    j["scene"] = runner.runningScene() ? dumpNode(*runner.runningScene()) : Json();
    return j;
}

} // namespace engine
