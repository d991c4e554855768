#include "engine/platform/headless/script_player.h"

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
    for (const ScriptCommand& c : commands) {
        if (host.finished()) break;
        Vec2 from = c.pixels ? c.from : host.gridPoint(c.from.x, c.from.y);
        Vec2 to = c.pixels ? c.to : host.gridPoint(c.to.x, c.to.y);
        std::string path = (std::filesystem::path(outDir) / c.file).string();
        switch (c.kind) {
        case K::Wait: host.wait(c.seconds); break;
        case K::Tap: host.tap(from); break;
        case K::Drag: host.drag(from, to, c.seconds); break;
        case K::Key: host.keyRelease(c.key); break;
        case K::Background: host.background(); break;
        case K::Foreground: host.foreground(); break;
        case K::Shot: {
            std::string why;
            if (!host.screenshot().save(path, &why)) {
                *error = "line " + std::to_string(c.line) + ": cannot write '" + path + "': " + why;
                return false;
            }
            if (written) written->push_back(path);
            break;
        }
        case K::Dump: {
            std::ofstream f(path);
            f << host.dump().dump(2) << '\n';
            if (!f) {
                *error = "line " + std::to_string(c.line) + ": cannot write '" + path + "'";
                return false;
            }
            if (written) written->push_back(path);
            break;
        }
        }
    }
    return true;
}

} // namespace engine::headless
