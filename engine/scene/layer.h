#pragma once

#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

#include <vector>

namespace engine {

// A full-screen node that screens derive from: a build hook, touch hooks and a key hook.
// Its size is the visible size and its anchor its bottom-left corner.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }

    // The build hook: false when building failed.
    virtual bool init() { return true; }

    virtual void onTouchesBegan(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
    virtual void onKeyReleased(KeyCode, Event*) {}

    // Registers, with scene-graph priority, an all-at-once touch listener that calls the touch hooks.
    TouchAllAtOnceListener* listenForTouches();
    // Registers, with scene-graph priority, a key listener whose key-released callback is onKeyReleased.
    KeyListener* listenForKeys();

    void describe(NodeDescription& out) const override;
};

} // namespace engine
