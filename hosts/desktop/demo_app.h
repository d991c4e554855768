#pragma once

#include "engine/runner/application.h"

namespace glimmerly {

// The engine's own demo: a few sprites and a menu whose button sends a star across the screen.
// Its pictures are drawn in code, so it runs without an asset folder.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace glimmerly
