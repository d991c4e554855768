/*
 * Turns the text of a play script into commands that carry their line number, so that a failure
 * while playing can still name the line. Each line loses its comment and is split at white space;
 * readCommand then checks the words against what the verb takes. Commands are appended as they are
 * read, so those before a bad line stay in the output when parsing fails.
 */
#include "engine/platform/headless/play_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::headless {

namespace {

// The whole word must be a number: "1.5" passes, "1.5s" and "+1" do not. from_chars ignores the
// locale but accepts "inf" and "nan", hence the finite test.
bool number(const std::string& word, double& out)
{
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Names of shots and dumps stay inside the output folder.
bool plainFileName(const std::string& name, const char* ending)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name == "." || name == ".." || name.front() == '.') return false;
    std::string e(ending);
    // The ending is matched with its case: "end.png" will do for a shot, "end.PNG" will not. The
    // length test comes first because the subtraction would wrap round for a name shorter than the
    // ending.
    return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
}

// Compares with keyName, so scripts spell keys as the input code does. Unknown is left out of the
// table because it is the answer for no match.
KeyCode keyNamed(const std::string& name)
{
    static const KeyCode all[] = {KeyCode::Back, KeyCode::Menu,   KeyCode::Enter, KeyCode::Space,
                                  KeyCode::Tab,  KeyCode::Left,   KeyCode::Right, KeyCode::Up,
                                  KeyCode::Down, KeyCode::Letter, KeyCode::Other};
    for (KeyCode k : all)
        if (name == keyName(k)) return k;
    return KeyCode::Unknown;
}

// Reads the line's words after the command into `cmd`; an empty string means success.
std::string readCommand(const std::string& verb, std::vector<std::string> args, ScriptCommand& cmd)
{
    using K = ScriptCommand::Kind;
    // Wants exactly `count` words, so a surplus word is an error too. On failure `out` may be
    // partly filled.
    auto numbers = [&](size_t count, double* out) -> bool {
        if (args.size() != count) return false;
        for (size_t i = 0; i < count; ++i)
            if (!number(args[i], out[i])) return false;
        return true;
    };
    if (verb == "wait") {
        cmd.kind = K::Wait;
        if (!numbers(1, &cmd.seconds) || cmd.seconds < 0 || cmd.seconds > MaxScriptSeconds)
            return "wait takes one number of seconds, from 0 to " + std::to_string(int(MaxScriptSeconds));
        return {};
    }
    if (verb == "tap" || verb == "drag") {
        cmd.kind = verb == "tap" ? K::Tap : K::Drag;
        // With "px" removed, both forms have the same word count: "tap px 10 20" leaves "10 20".
        if (!args.empty() && args[0] == "px") {
            cmd.pixels = true;
            args.erase(args.begin());
        }
        double v[5] = {};
        if (cmd.kind == K::Tap) {
            if (!numbers(2, v)) return "tap takes two numbers: x y (or: tap px x y)";
            cmd.from = cmd.to = {float(v[0]), float(v[1])};
        } else {
            if (!numbers(5, v) || v[4] < 0 || v[4] > MaxScriptSeconds)
                return "drag takes x1 y1 x2 y2 seconds, from 0 to " + std::to_string(int(MaxScriptSeconds)) +
                       " (or: drag px ...)";
            cmd.from = {float(v[0]), float(v[1])};
            cmd.to = {float(v[2]), float(v[3])};
            cmd.seconds = v[4];
        }
        return {};
    }
    if (verb == "key") {
        cmd.kind = K::Key;
        // The count is tested first, so args[0] is read only when it exists; the assignment inside
        // the condition stores the key.
        if (args.size() != 1 || (cmd.key = keyNamed(args[0])) == KeyCode::Unknown)
            return "key takes one key name: back, menu, enter, space, tab, left, right, up, down, letter or other";
        return {};
    }
    if (verb == "background" || verb == "foreground") {
        cmd.kind = verb == "background" ? K::Background : K::Foreground;
        if (!args.empty()) return verb + " takes nothing after it";
        return {};
    }
    if (verb == "shot" || verb == "dump") {
        cmd.kind = verb == "shot" ? K::Shot : K::Dump;
        const char* ending = verb == "shot" ? ".png" : ".json";
        if (args.size() != 1 || !plainFileName(args[0], ending))
            return verb + " takes one plain file name ending in " + ending + " (no folders)";
        cmd.file = args[0];
        return {};
    }
    return "unknown command '" + verb + "'";
}

} // namespace

bool parsePlayScript(const std::string& text, std::vector<ScriptCommand>& out, std::string* error)
{
    // A byte-order mark that an editor put first is no part of the first command.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Lines ended CR LF (a script saved on another system) read like the others.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The cut comes before the split and applies anywhere in the line: "tap 10 20 # start"
        // reads as "tap 10 20", and "shot a#1.png" becomes "shot a", which is refused for its
        // ending.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string verb, w;
        std::vector<std::string> args;
        // Blank and comment-only lines give no command but have already been counted, so reported
        // numbers match the script as an editor shows it.
        if (!(words >> verb)) continue;
        while (words >> w) args.push_back(w);
        ScriptCommand cmd;
        cmd.line = line;
        std::string problem = readCommand(verb, std::move(args), cmd);
        if (!problem.empty()) {
            *error = "line " + std::to_string(line) + ": " + problem;
            return false;
        }
        out.push_back(std::move(cmd));
    }
    return true;
}

} // namespace engine::headless
