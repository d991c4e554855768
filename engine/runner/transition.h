#pragma once

#include "engine/scene/scene.h"

namespace engine {

// A scene that slides another scene in from the left or right edge over a duration, drawn over
// the outgoing scene, which keeps running until the slide ends. Hand it to
// SceneRunner::replaceScene.
class TransitionMoveIn : public Scene {
public:
    enum class Edge { Left, Right };

    static RefPtr<TransitionMoveIn> create(float duration, const RefPtr<Scene>& incoming, Edge from);
    std::string className() const override { return "TransitionMoveIn"; }

    Edge edge() const { return edge_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    const RefPtr<Scene>& incoming() const { return in_; }
    const RefPtr<Scene>& outgoing() const { return out_; }
    // "moveInLeft" or "moveInRight".
    const char* kindName() const { return edge_ == Edge::Left ? "moveInLeft" : "moveInRight"; }

private:
    friend class SceneRunner;
    // Takes the outgoing scene and places the incoming one at its start.
    void begin(const RefPtr<Scene>& outgoing);
    // Moves the slide on; true once it has finished.
    bool advance(float dt);
    // Hands back the incoming scene and lets go of both.
    RefPtr<Scene> finish();

    RefPtr<Scene> in_, out_;
    Edge edge_ = Edge::Right;
    float duration_ = 0, elapsed_ = 0;
};

} // namespace engine
