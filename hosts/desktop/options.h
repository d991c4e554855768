#pragma once

#include "hosts/common/game_start.h"

#include <string>

namespace glimmerly {

// The command line of the `glimmerly` executable.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool demo = false;
    int width = 0, height = 0; // 0: the platform's default
    float density = 0;         // pixels per dp, headless; 0: a typical device's for the size
    std::string script;
    std::string outDir = "out";
    std::string tracePath;
    std::string assetDir;
    std::string dataDir;
    unsigned seed = 1;
    // Print frame-time figures at the end.
    bool stats = false;
    // End the game after this many seconds of play (0: never).
    double quitAfter = 0;
    // The window fails (status 3) when a screen locks the child out (LockOutSeconds).
    bool watchdog = false;
    bool help = false;
    // Random play instead of a script: its seed and the number of events (`--monkey`, `--events`).
    bool monkey = false;
    unsigned monkeySeed = 0;
    long long monkeyEvents = 10000;
};

// The folders, trace and seed of the options, for the launch numbered `launch` (see
// GameOptions::traceLaunch).
GameOptions gameOptions(const Options& options, int launch = 0);

// Reads argv; false with a message for a word it cannot read.
bool parseOptions(int argc, char** argv, Options& out, std::string* error);
const char* usage();

} // namespace glimmerly
