/*
 * Connects a full-screen node to the input dispatcher. A new layer hears nothing until
 * listenForTouches or listenForKeys is called; events then reach its virtual hooks. Registering
 * and describing skip the dispatcher when no Engine exists.
 */
#include "engine/scene/layer.h"

#include "engine/base/engine.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create()
{
    // A failed init gives the caller a null pointer, not a half-built layer.
    RefPtr<Layer> l = make<Layer>();
    return l->init() ? l : RefPtr<Layer>();
}

Layer::Layer() { coverVisibleSize(); }

TouchAllAtOnceListener* Layer::listenForTouches()
{
    RefPtr<TouchAllAtOnceListener> l = TouchAllAtOnceListener::create();
    // The callbacks hold a bare this, so the listener must not be called after the layer is gone.
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
    if (Engine::exists()) Engine::get().dispatcher().addListener(l, this);
    return l.get();
}

KeyListener* Layer::listenForKeys()
{
    RefPtr<KeyListener> l = KeyListener::create();
    l->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    if (Engine::exists()) Engine::get().dispatcher().addListener(l, this);
    return l.get();
}

void Layer::describe(NodeDescription& out) const
{
    if (!Engine::exists()) return;
    // The first all-at-once touch listener decides; with none, enabled stays unset and the dump
    // omits it.
    for (EventListener* l : Engine::get().dispatcher().listenersFor(this))
        if (l->kind() == EventListener::Kind::TouchAllAtOnce) {
            out.enabled = l->isEnabled();
            return;
        }
}

} // namespace engine
