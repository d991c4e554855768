/*
 * Carries out parsed commands in order on a host that has been started, and stops at the first
 * failure. The output folder is made before any frame runs, so an unusable path fails before the
 * game moves. Files written before a failure stay on disk and in `written`, which receives a path
 * only after its file is saved.
 */
#include "engine/platform/headless/script_player.h"

#include "engine/base/file_write.h"
#include "engine/runner/scene_runner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::headless {

bool playScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands, const std::string& outDir,
                std::string* error, std::vector<std::string>* written)
{
    using K = ScriptCommand::Kind;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        *error = "the output folder '" + outDir + "' cannot be made: " + ec.message();
        return false;
    }
    auto lineError = [&](int line, const std::string& what) {
        *error = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    // Uses the interval as it is when the script starts; at 1/60 s it reads 0.016667 s.
    std::string tooShort =
        "must be 0 or at least one frame (" + std::to_string(host.runtime().runner().animationInterval()) + " s)";
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& c = commands[i];
        // Tested before each command and not after the last, so a game that ends during the last
        // one succeeds. With five commands and the end noticed at i = 3, the error names the line
        // of the third and counts 2 left.
        if (host.finished()) {
            size_t left = commands.size() - i;
            std::string count = std::to_string(left) + (left == 1 ? " command" : " commands");
            if (i == 0) return lineError(c.line, "the game ended before the first command; " + count + " left");
            return lineError(commands[i - 1].line,
                             "the game ended here with " + count + " left (from line " + std::to_string(c.line) + ")");
        }
        Vec2 from = c.pixels ? c.from : host.gridPoint(c.from.x, c.from.y);
        Vec2 to = c.pixels ? c.to : host.gridPoint(c.to.x, c.to.y);
        std::string path = (std::filesystem::path(outDir) / c.file).string();
        switch (c.kind) {
        case K::Wait:
            if (!host.wait(c.seconds)) return lineError(c.line, "a wait " + tooShort);
            break;
        case K::Tap: host.tap(from); break;
        case K::Drag:
            if (!host.drag(from, to, c.seconds)) return lineError(c.line, "a drag " + tooShort);
            break;
        case K::Key: host.keyRelease(c.key); break;
        case K::Background: host.background(); break;
        case K::Foreground: host.foreground(); break;
        case K::Shot: {
            std::string why;
            // If no frame has been drawn yet, screenshot() runs one, so a shot at the top of a
            // script can move the game on; a dump runs none.
            if (!host.screenshot().save(path, &why, WriteRole::Output))
                return lineError(c.line, "cannot write '" + path + "': " + why);
            if (written) written->push_back(path);
            break;
        }
        case K::Dump: {
            std::string why;
            if (!replaceFile(path, host.dump().dump(2) + "\n", WriteRole::Output, &why))
                return lineError(c.line, "cannot write '" + path + "': " + why);
            if (written) written->push_back(path);
            break;
        }
        }
    }
    return true;
}

} // namespace engine::headless
