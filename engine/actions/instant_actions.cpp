#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

void RemoveSelf::update(float)
{
    if (target_) target_->removeFromParent(true);
}

void CallFunc::update(float)
{
    // A copy: the function may stop this action, or replace the scene holding it.
    auto fn = fn_;
    if (fn) fn();
}

} // namespace engine
