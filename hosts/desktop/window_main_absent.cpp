// runWindow for a build without the desktop platform: the game runs headless instead.
#include "headless_main.h"
#include "window_main.h"

#include <iostream>

namespace glimmerly {

int runWindow(const Options& options, engine::Application& app)
{
    std::cout << "glimmerly: this build has no desktop window; running headless.\n";
    return runHeadless(options, app);
}

} // namespace glimmerly
