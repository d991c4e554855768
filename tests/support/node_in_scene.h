#pragma once

#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

namespace engine::test {

// A small headless engine running a scene that holds one plain node.
struct NodeInScene : ::testing::Test {
    HeadlessEngine e{64, 64};
    Scene* scene = e.runNewScene();
    RefPtr<Node> node = [this] {
        RefPtr<Node> n = Node::create();
        scene->addChild(n);
        return n;
    }();
};

} // namespace engine::test
