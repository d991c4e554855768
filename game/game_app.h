#pragma once

#include "engine/runner/application.h"

// The game's application: configures the view and the frame loop, writes the first-run
// settings, opens the title screen, and holds the frame loop and the music while in the background.
class GameApp : public engine::Application {
public:
    // Installs the game's screens for scene navigation.
    GameApp();
    ~GameApp() override;
    // Sets up the view, the frame interval and the first-run settings, reads the saved pass back,
    // then runs the title screen.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music; the pass in progress is written.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and the music as "isSound" says.
    void applicationWillEnterForeground() override;
    // Asks for RGBA 8888 with depth 24 and stencil 8.
    void initGLContextAttrs() override;
    // The 768 × 1024 design grid every screen lays out on.
    engine::Size designSize() const override;
};
