/*
 * Plays textures on a sprite by turning the fraction of time passed into a frame index. A target
 * that is not a Sprite is left unchanged while the time still runs.
 */
#include "engine/actions/animate.h"

#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <algorithm>

namespace engine {

Animation Animation::fromFiles(const std::vector<std::string>& files, float delayPerFrame)
{
    Animation a;
    a.delayPerFrame = delayPerFrame;
    for (auto& f : files)
        if (auto t = Engine::get().textures().load(f)) a.frames.push_back(t);
    return a;
}

// The base is initialised first, so the frame count is read before the move empties it.
Animate::Animate(Animation a) : ActionInterval(float(a.frames.size()) * a.delayPerFrame), animation_(std::move(a)) {}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? RefPtr<Texture>(sprite->texture()) : RefPtr<Texture>();
    shown_ = -1;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || animation_.frames.empty()) return;
    int n = int(animation_.frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, held at 3.
    int i = std::min(n - 1, int(t * float(n)));
    if (i != shown_) {
        sprite->setTexture(animation_.frames[size_t(i)]);
        shown_ = i;
    }
}

void Animate::stop()
{
    // Has to precede the base stop(), which clears target_.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_.restoreOriginal && original_) sprite->setTexture(original_);
    ActionInterval::stop();
}

} // namespace engine
