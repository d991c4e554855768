/*
 * Builds scenes that take the visible size once, at construction.
 */
#include "engine/scene/scene.h"

namespace engine {

RefPtr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() { coverVisibleSize(); }

} // namespace engine
