#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of a screen's graph; its size is the visible size and its anchor its bottom-left corner.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

} // namespace engine
