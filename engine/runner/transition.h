#pragma once

#include "engine/render/framebuffer.h"
#include "engine/render/kept_target.h"
#include "engine/scene/scene.h"

#include <memory>

namespace engine {

// A scene that slides another scene in from the left or right edge over a duration (or, from no
// edge, fades it in where it stands), drawn over the outgoing scene, which keeps running until the
// slide ends. Hand it to
// SceneRunner::replaceScene. The incoming scene is drawn into a layer of its own (over the
// runner's clear colour), kept from frame to frame and drawn again only where it changes or newly
// shows; the layer is laid on the screen at whole pixels.
class TransitionMoveIn : public Scene {
public:
    enum class Edge { Left, Right, None };

    static RefPtr<TransitionMoveIn> create(float duration, const RefPtr<Scene>& incoming, Edge from);
    std::string className() const override { return "TransitionMoveIn"; }

    Edge edge() const { return edge_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    const RefPtr<Scene>& incoming() const { return in_; }
    const RefPtr<Scene>& outgoing() const { return out_; }
    // "moveInLeft", "moveInRight" or "fadeIn".
    const char* kindName() const;

    // Draws the layer where the incoming scene shows.
    void draw(Renderer& r, const AffineTransform& world, uint8_t opacity) override;

private:
    friend class SceneRunner;
    // Brings the incoming scene's layer up to date, before the screen frame's first drawing.
    void drawLayers(Renderer& r, Color4F clear);
    // Where the incoming scene's layer lies on the screen: its left edge, in whole pixels.
    int layerLeft() const;
    // Takes the outgoing scene and places the incoming one at its start.
    void begin(const RefPtr<Scene>& outgoing);
    // Moves the slide on; true once it has finished.
    bool advance(float dt);
    // Hands back the incoming scene and lets go of both.
    RefPtr<Scene> finish();

    RefPtr<Scene> in_, out_;
    Edge edge_ = Edge::Right;
    float duration_ = 0, elapsed_ = 0;
    // How far the incoming scene has come (0 to 1).
    float progress_ = 0;
    std::unique_ptr<Framebuffer> layer_;
    KeptTarget kept_;
};

} // namespace engine
