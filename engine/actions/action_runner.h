#pragma once

#include "engine/actions/action.h"
#include "engine/base/engine.h"
#include "engine/scene/action_driver.h"

#include <vector>

namespace engine {

// Steps every running action once a frame. An action run during a frame is started on its target
// at once (it takes the target's state from then) but first advances in the next frame.
class ActionRunner : public ActionDriver, public NodeObserver {
public:
    void run(Node* target, Action* action) override;
    void stop(Node* target, Action* action) override;
    void stopByTag(Node* target, int tag) override;
    void stopAll(Node* target) override;
    int running(const Node* target) const override;

    // Marks the start of a frame.
    void beginFrame() { ++frame_; }
    void update(float dt);
    size_t size() const;

    void nodeDestroyed(Node* node) override { stopAll(node); }

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        unsigned long frameAdded;
        bool live;
    };
    void compact();

    std::vector<Entry> entries_;
    unsigned long frame_ = 0;
    bool updating_ = false;
};

} // namespace engine
