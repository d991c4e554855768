#pragma once

namespace engine {

class Action;
class Node;

// What a node asks of the action runner (engine/actions), reached through the Engine context so
// that the scene module does not depend on the actions module.
class ActionDriver {
public:
    virtual ~ActionDriver() = default;
    virtual void run(Node* target, Action* action) = 0;
    virtual void stop(Node* target, Action* action) = 0;
    virtual void stopByTag(Node* target, int tag) = 0;
    virtual void stopAll(Node* target) = 0;
    virtual int running(const Node* target) const = 0;
};

} // namespace engine
