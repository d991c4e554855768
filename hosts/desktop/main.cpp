// The `glimmerly` executable: options, folders, the application, and the platform that runs it.
#include "allocator.h"
#include "demo_app.h"
#include "headless_main.h"
#include "monkey.h"
#include "option_paths.h"
#include "options.h"
#include "window_main.h"

#include "engine/base/folders.h"
#include "game/start_hook.h"

#include <iostream>
#include <memory>

// Reads the options, checks them, and hands the application to one of three runs: the monkey, the
// headless host or the window. Bad options, bad paths or no data folder end with 2 before an
// application is made, and a request for help ends with 0; otherwise the status is that of the
// chosen run.
int main(int argc, char** argv)
{
    glimmerly::tuneAllocator();
    glimmerly::Options options;
    std::string error;
    if (!glimmerly::parseOptions(argc, argv, options, &error)) {
        std::cerr << "glimmerly: " << error << "\n" << glimmerly::usage();
        return 2;
    }
    if (!glimmerly::checkOptionPaths(options, &error)) {
        std::cerr << "glimmerly: " << error << ".\n";
        return 2;
    }
    if (options.help) {
        std::cout << glimmerly::usage();
        return 0;
    }
    if (options.dataDir.empty() && engine::Folders::defaultWritableDir().empty()) {
        std::cerr << "glimmerly: Failed to find the data folder: HOME is not set (nor an absolute XDG_DATA_HOME); "
                     "give one with --data-dir.\n";
        return 2;
    }
    // The game by default; the engine's demo on request.
    glimmerly::AppMaker makeApp = [&]() -> std::unique_ptr<engine::Application> {
        if (options.demo) return std::make_unique<glimmerly::DemoApp>();
        return glimmerlyStartHook();
    };
    // Tested before the headless flag because --monkey sets that one too. The monkey gets the
    // maker, not an application, since it builds a new one for every launch.
    if (options.monkey) return glimmerly::runMonkey(options, makeApp);
    std::unique_ptr<engine::Application> app = makeApp();
    if (options.headless) return glimmerly::runHeadless(options, *app);
    return glimmerly::runWindow(options, *app);
}
