#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

#include <utility>

// Makes a layer of class T and builds it (its init()); empty when building fails.
template <class T, class... Args>
engine::RefPtr<T> buildLayer(Args&&... args)
{
    engine::RefPtr<T> layer = engine::make<T>(std::forward<Args>(args)...);
    return layer->init() ? layer : engine::RefPtr<T>();
}

// A new scene holding a newly built layer of class T (an empty scene when building fails).
template <class T, class... Args>
engine::RefPtr<engine::Scene> sceneWithLayer(Args&&... args)
{
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    if (engine::RefPtr<T> layer = buildLayer<T>(std::forward<Args>(args)...)) scene->addChild(layer);
    return scene;
}
