#pragma once

#include "engine/base/math.h"

#include <string>

namespace engine {

// Bits of the drawing surface the application asks for before it is made.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

// The game's root object. Exactly one exists; its constructor registers it, and the host calls
// its hooks: GL context attributes first, then launching finished, then background and
// foreground any number of times.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null before one is made.
    static Application* instance();

    // Sets up the first scene; false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Calls setGLContextAttrs with what the application needs; the default keeps the defaults.
    virtual void initGLContextAttrs() {}
    // The grid the game lays out on (play-script taps are points of it, and a window made without
    // a size takes its shape); empty when the game has none.
    virtual Size designSize() const { return {}; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();

    // Inherited by games as they are.
    virtual void setAnimationInterval(float seconds);
    virtual std::string currentLanguage() const;
    virtual std::string platformName() const;
    virtual bool openURL(const std::string& url);
    virtual void applicationScreenSizeChanged(int width, int height);
};

} // namespace engine
