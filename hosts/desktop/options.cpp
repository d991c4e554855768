/*
 * Turns the command line into options and picks out the part the game itself takes. Arguments are
 * read left to right and stored as they come, so a later repeat of an option replaces the earlier
 * one. The first bad argument ends the reading with a message, and whatever came before it stays
 * stored. Numbers all go through one reader, which takes the whole text within a range or leaves
 * its target untouched.
 */
#include "options.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

namespace glimmerly {

namespace {

// A whole number or a decimal from `low` to `high`, the whole text of `s` (no NaN, no infinity).
template <typename T>
bool readNumber(std::string_view s, T& out, T low, T high)
{
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" ends short of the end and is
    // refused, as are an empty text and a leading space or plus. The range is tested as "not
    // inside" because every comparison with NaN is false: "below low or above high" would let it
    // through.
    if (ec != std::errc() || p != s.data() + s.size() || !(v >= low && v <= high)) return false;
    out = v;
    return true;
}

bool readSize(const std::string& s, int& w, int& h)
{
    // Split at the first x: "768x1024" gives 768 and 1024, while "768x1024x2" leaves "1024x2" for
    // the height and fails. A good width is already stored when the height turns out bad.
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    std::string_view all(s);
    return readNumber(all.substr(0, x), w, 1, 16384) && readNumber(all.substr(x + 1), h, 1, 16384);
}

// The longest play --quit-after waits for: a day, as a play script's longest wait.
constexpr double kLongestQuitAfter = 24 * 60 * 60;

} // namespace

const char* usage()
{
    // The defaults named here are plain text, so a default changed elsewhere must be changed here
    // by hand.
    return "usage: glimmerly [options]\n"
           "  --headless            run without a window (real pixels, virtual clock)\n"
           "  --size WxH            window size (headless: the visible size in pixels)\n"
           "  --density D           pixels per dp, 1/160 inch (headless; default: a typical device's)\n"
           "  --fullscreen          fill the screen (desktop)\n"
           "  --script FILE         follow a play script (headless)\n"
           "  --out DIR             where shots and dumps go (default: out)\n"
           "  --trace FILE          write every sound, setting, host call, log line and scene switch\n"
           "  --assets DIR          the asset folder (default: assets beside the executable)\n"
           "  --data-dir DIR        the writable folder (default: the user's data folder)\n"
           "  --seed N              seed for anything random\n"
           "  --demo                run the engine's demo scene instead of the game\n"
           "  --stats               print frame-time figures at the end (headless: without a script)\n"
           "  --quit-after SECONDS  end the game after that much play\n"
           "  --watchdog            the window ends with status 3 when a screen locks the child out\n"
           "  --monkey SEED         play at random, the same way for the same seed (headless)\n"
           "  --events N            how many random events the monkey plays (default: 10000)\n";
}

GameOptions gameOptions(const Options& o, int launch)
{
    // The window size is not among these: startHeadless passes it beside them.
    GameOptions g;
    g.assetDir = o.assetDir;
    g.writableDir = o.dataDir;
    g.tracePath = o.tracePath;
    g.traceLaunch = launch;
    g.seed = o.seed;
    g.density = o.density;
    return g;
}

bool parseOptions(int argc, char** argv, Options& o, std::string* error)
{
    // Starts at 1, as argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                *error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. The next
            // argument is taken even when it begins with a dash: "--seed -5" gets as far as the
            // number check, which refuses it because an unsigned number takes no minus.
            out = argv[++i];
            // An empty value would name the current folder or nothing at all.
            if (out.empty()) {
                *error = a + " needs a value that is not empty";
                return false;
            }
            return true;
        };
        std::string v;
        // Help is only noted, like the other switches, and the reading goes on, so an unknown
        // option after --help is still an error.
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--size") {
            if (!value(v)) return false;
            if (!readSize(v, o.width, o.height)) {
                *error = "--size takes WxH, such as 768x1024";
                return false;
            }
        } else if (a == "--density") {
            if (!value(v)) return false;
            // The limits must have exactly the type of the field, or the template cannot settle on
            // one T; hence the f here and the u and LL on the limits further down.
            if (!readNumber(v, o.density, 0.1f, 16.0f)) {
                *error = "--density takes a number of pixels per dp from 0.1 to 16, such as 2.625";
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--out") {
            if (!value(o.outDir)) return false;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!readNumber(v, o.seed, 0u, UINT_MAX)) {
                *error = "--seed takes a whole number";
                return false;
            }
        } else if (a == "--monkey") {
            if (!value(v)) return false;
            if (!readNumber(v, o.monkeySeed, 0u, UINT_MAX)) {
                *error = "--monkey takes a whole number, the seed";
                return false;
            }
            // The monkey has a flag of its own because 0 is a valid seed and could not stand for
            // "no monkey". It turns headless on as well, so --headless need not be given with it.
            o.monkey = o.headless = true;
        } else if (a == "--events") {
            if (!value(v)) return false;
            // With 0 events the monkey still launches the game and prints its summary.
            if (!readNumber(v, o.monkeyEvents, 0LL, LLONG_MAX)) {
                *error = "--events takes a whole number, 0 or more";
                return false;
            }
        } else if (a == "--watchdog") {
            o.watchdog = true;
        } else if (a == "--quit-after") {
            if (!value(v)) return false;
            // Both ends are allowed, and so are decimals such as 2.5; the upper limit is 24 * 60 *
            // 60 = 86400, the figure the message below repeats by hand.
            if (!readNumber(v, o.quitAfter, 0.0, kLongestQuitAfter)) {
                *error = "--quit-after takes a number of seconds from 0 to 86400";
                return false;
            }
        } else {
            *error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

} // namespace glimmerly
