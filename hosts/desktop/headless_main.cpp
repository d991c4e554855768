/*
 * Plays the application without a window, following a play script or, when none is given, running
 * three seconds of game time and taking one picture. The script is read and parsed before the host
 * starts, so a bad one ends with status 2 before anything is launched; failures after that give 1.
 * Both ways meet in the same playScript call, because the run without a script adds a single shot
 * command of its own.
 */
#include "headless_main.h"

#include "hosts/common/frame_stats.h"
#include "hosts/common/headless_game.h"

#include "engine/base/file_access.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"
#include "engine/platform/headless/script_player.h"
#include "engine/runner/scene_runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace glimmerly {

using namespace engine;

bool startHeadless(const Options& o, Application& app, headless::HeadlessHost& host, std::string* error, int launch)
{
    return startHeadlessGame(host, app, gameOptions(o, launch), o.width, o.height, error);
}

int runHeadless(const Options& o, Application& app)
{
    std::vector<headless::ScriptCommand> commands;
    if (!o.script.empty()) {
        std::string text, error;
        if (readFile(o.script, FileKind::Script, text, &error) != ReadFailure::Ok) {
            std::cerr << "glimmerly: Failed to read play script '" << o.script << "': " << error << ".\n";
            return 2;
        }
        if (!headless::parsePlayScript(text, commands, &error)) {
            std::cerr << "glimmerly: " << o.script << ": " << error << '\n';
            return 2;
        }
        // An empty script would otherwise play as no script at all (a few seconds and a picture).
        if (commands.empty()) {
            std::cerr << "glimmerly: " << o.script
                      << ": the play script holds no commands (only comments or blank lines)\n";
            return 2;
        }
    }
    headless::HeadlessHost host;
    std::string error;
    if (!startHeadless(o, app, host, &error)) {
        std::cerr << "glimmerly: Failed to start headless: " << error << ".\n";
        return 1;
    }
    // The trace's own line already says why it could not be opened.
    if (!o.tracePath.empty() && !host.runtime().events().traceWritten()) return 1;
    // Commands can only be empty here when no script was given, as a script without any has
    // already been refused.
    if (commands.empty()) {
        // No script: a few seconds of play and one picture of it.
        FrameStats stats;
        SceneRunner& runner = host.runtime().runner();
        // At an interval of 1/60 s this is lround(180), so 180 frames, fewer if the game ends
        // itself first.
        for (int i = 0, n = int(std::lround(3.0 / runner.animationInterval())); i < n && !host.finished(); ++i) {
            host.runFrames(1);
            stats.addWork(runner.lastFrameSeconds());
        }
        if (o.stats) std::cout << stats.summary("headless") << '\n';
        // The picture goes through playScript like a script's own shot, so it too is given the
        // output folder and the list of written files.
        headless::ScriptCommand shot;
        shot.kind = headless::ScriptCommand::Kind::Shot;
        shot.file = "glimmerly.png";
        commands.push_back(shot);
    }
    std::vector<std::string> written;
    if (!headless::playScript(host, commands, o.outDir, &error, &written)) {
        std::cerr << "glimmerly: " << error << '\n';
        return 1;
    }
    for (auto& w : written) std::cout << "wrote " << w << '\n';
    // Asked a second time because a trace that opened well can still fail while the game plays.
    if (!o.tracePath.empty() && !host.runtime().events().traceWritten()) {
        std::cerr << "glimmerly: Failed to write trace '" << o.tracePath << "': the file is incomplete.\n";
        return 1;
    }
    return 0;
}

} // namespace glimmerly
