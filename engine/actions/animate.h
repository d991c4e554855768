#pragma once

#include "engine/actions/action.h"
#include "engine/render/texture.h"

#include <string>
#include <vector>

namespace engine {

// Frames of a frame animation: pictures shown one after another, each for `delayPerFrame`.
struct Animation {
    std::vector<RefPtr<Texture>> frames;
    float delayPerFrame = 0.1f;
    // Puts the sprite's picture from before the animation back at its end.
    bool restoreOriginal = false;

    // An animation from picture files; files that cannot be loaded are left out (one log line each).
    static Animation fromFiles(const std::vector<std::string>& files, float delayPerFrame);
};

// Shows an animation's frames on a sprite, keeping its picture rectangle.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation animation) { return RefPtr<Animate>(new Animate(std::move(animation))); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation a);
    Animation animation_;
    RefPtr<Texture> original_;
    int shown_ = -1;
};

} // namespace engine
