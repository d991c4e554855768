#include "engine/scene/scene.h"

#include "engine/base/engine.h"

namespace engine {

RefPtr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene()
{
    setAnchorPoint({0, 0});
    if (Engine::exists()) setContentSize(Engine::get().visibleSize());
}

} // namespace engine
