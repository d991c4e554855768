#pragma once

#include "engine/base/event_log.h"

namespace engine {

class Node;
class SceneRunner;

// The running scene graph as one JSON object: time, size, paused, transition and the scene.
Json dumpScene(const SceneRunner& runner);
// One node and its subtree in drawing order, with its box in world coordinates.
Json dumpNode(const Node& node);

} // namespace engine
