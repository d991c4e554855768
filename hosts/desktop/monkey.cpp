/*
 * Plays random events against a headless game and fails when a screen stays too long with nothing
 * to touch and nothing moving. The run launches the game and draws one event at a time; each event
 * injects its input and steps the game frame by frame, and every frame reads the screen again and
 * updates the watchdog's count. A false from a frame passes up through the gesture to the run,
 * which prints the summary and gives status 1. One seeded generator makes all the choices, so
 * adding, dropping or moving a draw changes what an existing seed plays.
 */
#include "monkey.h"

#include "headless_main.h"
#include "monkey_scene.h"

#include "engine/base/event_log.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/runner/scene_runner.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

namespace glimmerly {

using namespace engine;

namespace {

// Longer than this with no way in and nothing moving is a lock-out.
// Events shown when the watchdog fires.
constexpr size_t EventsShown = 40;

class Monkey {
public:
    // The options and the maker are kept as references, so both must outlive the monkey; it lives
    // only for the length of one runMonkey call.
    Monkey(const Options& o, const AppMaker& makeApp) : options_(o), makeApp_(makeApp), random_(o.monkeySeed) {}

    int run();

private:
    bool launch();
    // One random event; false when the watchdog fired.
    bool event(long long index);
    // One frame, with the screen's clock and the watchdog; false when the watchdog fired.
    bool frame();
    bool frames(int n);
    bool touch(TouchPhase phase, std::vector<TouchPoint> points);
    bool tap(Vec2 p);
    bool drag(Vec2 from, Vec2 to, int steps);
    bool fingers();
    void note(long long index, const std::string& what);
    void printSummary(long long events) const;

    // Gives 0 to n - 1. As n is the divisor it must be above 0.
    int below(int n) { return int(random_() % unsigned(n)); }
    Vec2 anywhere()
    {
        Size s = host_->platform().visibleSize();
        // Braces evaluate left to right, so x is drawn before y.
        return {float(below(int(s.width))), float(below(int(s.height)))};
    }
    // A point on what the screen offers half of the time, anywhere otherwise.
    Vec2 aimed()
    {
        // With no targets the coin is not tossed at all, so the number of draws depends on the
        // screen.
        if (view_.targets.empty() || below(2) == 0) return anywhere();
        Vec2 p = view_.targets[size_t(below(int(view_.targets.size())))];
        // Each axis is shifted by -4 to 4 pixels, so the touches do not all land on the exact
        // centre.
        return {p.x + float(below(9) - 4), p.y + float(below(9) - 4)};
    }

    const Options& options_;
    const AppMaker& makeApp_;
    std::mt19937 random_;
    // Declared before the host so that it is destroyed after it, the same order in which launch()
    // lets the two go.
    std::unique_ptr<Application> app_;
    std::unique_ptr<headless::HeadlessHost> host_;
    MonkeyView view_;
    // The first counts all frames on a screen, the second only those among them spent in the
    // background.
    std::map<std::string, long long> framesOn_, framesInBackground_;
    // Screen names in the order first seen, which the maps, sorted by name, do not keep.
    std::vector<std::string> visitOrder_;
    std::deque<std::string> recent_;
    long long frames_ = 0, quietFrames_ = 0;
    int launches_ = 0;
    // The trace flag outlives a launch: each launch has a host of its own, and a failure in an
    // earlier one must still fail the whole run.
    bool background_ = false, traceFailed_ = false;
};

bool Monkey::launch()
{
    // The old game goes before the new one starts: one engine at a time.
    if (host_ && !host_->runtime().events().traceWritten()) traceFailed_ = true;
    host_.reset();
    app_.reset();
    app_ = makeApp_();
    host_ = std::make_unique<headless::HeadlessHost>();
    std::string error;
    // The count is passed plus one, so the first launch is 1 and not 0, and the launches share one
    // trace instead of each starting it anew.
    if (!startHeadless(options_, *app_, *host_, &error, launches_ + 1)) {
        std::cerr << "glimmerly: Failed to start headless: " << error << ".\n";
        return false;
    }
    ++launches_;
    quietFrames_ = 0;
    background_ = false;
    view_ = readMonkeyView(host_->runtime().runner());
    return true;
}

bool Monkey::frame()
{
    host_->runFrames(1);
    ++frames_;
    view_ = readMonkeyView(host_->runtime().runner());
    // Must come before the count below, whose operator[] creates the entry and would make every
    // screen look already visited.
    if (!framesOn_.contains(view_.screen)) visitOrder_.push_back(view_.screen);
    ++framesOn_[view_.screen];
    if (background_) ++framesInBackground_[view_.screen];
    // Time in the background neither counts nor clears the quiet time.
    if (!view_.targets.empty() || view_.animating) quietFrames_ = 0;
    else if (!background_) ++quietFrames_;
    // At 1/60 s a frame, 1800 quiet frames make the 30 s limit, and going past it fires the
    // watchdog. A single frame with a target or a movement starts the count again from 0.
    double quiet = double(quietFrames_) * host_->runtime().runner().animationInterval();
    if (quiet <= LockOutSeconds) return true;
    std::cerr << "glimmerly: monkey: lock-out on " << view_.screen << ": no button or touch listener on and nothing "
              << "moving for " << LockOutSeconds << " s of game time (seed " << options_.monkeySeed
              << "). The events that led there:\n";
    for (auto& line : recent_) std::cerr << "  " << line << '\n';
    return false;
}

bool Monkey::frames(int n)
{
    // A game that ends midway still gives true: that is no lock-out, and run() launches it again
    // before the next event.
    for (int i = 0; i < n && !host_->finished(); ++i)
        if (!frame()) return false;
    return true;
}

bool Monkey::touch(TouchPhase phase, std::vector<TouchPoint> points)
{
    // One frame follows each phase, so a press and its release reach the game in different frames.
    host_->platform().inject({PlatformEvent::Kind::Touch, phase, std::move(points)});
    return frame();
}

// A watchdog that fires on the press leaves the release out, since the run is over then.
bool Monkey::tap(Vec2 p) { return touch(TouchPhase::Began, {{0, p}}) && touch(TouchPhase::Ended, {{0, p}}); }

bool Monkey::drag(Vec2 from, Vec2 to, int steps)
{
    if (!touch(TouchPhase::Began, {{0, from}})) return false;
    // From x 0 to x 100 in 4 steps the finger moves to 25, 50, 75 and 100, so the last move is
    // already at the end point where it lifts. The whole drag takes steps + 2 frames.
    for (int i = 1; i <= steps; ++i)
        if (!touch(TouchPhase::Moved, {{0, from + (to - from) * (float(i) / float(steps))}})) return false;
    return touch(TouchPhase::Ended, {{0, to}});
}

// Two to four fingers: down together or one after another, moved, lifted in any order, one of
// them now and then cancelled.
bool Monkey::fingers()
{
    int count = 2 + below(3);
    std::vector<TouchPoint> down;
    // Ids start at 1, apart from the 0 that taps and drags use.
    for (int id = 1; id <= count; ++id) down.push_back({id, aimed()});
    if (below(2) == 0) {
        if (!touch(TouchPhase::Began, down)) return false;
    } else {
        for (auto& d : down)
            if (!touch(TouchPhase::Began, {d})) return false;
    }
    // Zero to five moves, each shifting every finger by up to 20 pixels on either axis; nothing
    // holds the points inside the screen.
    for (int step = below(6); step > 0; --step) {
        for (auto& d : down) d.location = d.location + Vec2(float(below(41) - 20), float(below(41) - 20));
        if (!touch(TouchPhase::Moved, down)) return false;
    }
    // Runs until no finger is left, so none stays pressed into the next event. About one lift in
    // eight is a cancel.
    while (!down.empty()) {
        size_t i = size_t(below(int(down.size())));
        TouchPhase end = below(8) == 0 ? TouchPhase::Cancelled : TouchPhase::Ended;
        if (!touch(end, {down[i]})) return false;
        down.erase(down.begin() + long(i));
    }
    return true;
}

// Called before the event is played, so the line carries the time and the screen the event started
// on, and a lock-out's list includes the event that was under way.
void Monkey::note(long long index, const std::string& what)
{
    std::ostringstream line;
    line << '#' << index << " t=" << microseconds(host_->runtime().runner().time()) << " on " << view_.screen << ": "
         << what;
    recent_.push_back(line.str());
    if (recent_.size() > EventsShown) recent_.pop_front();
}

bool Monkey::event(long long index)
{
    auto point = [](Vec2 p) {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f %.0f", double(p.x), double(p.y));
        return std::string(text);
    };
    // Of 100 rolls, 55 are taps, 17 drags, 8 several fingers, 6 keys, 3 a trip to the background
    // and 11 a wait. The tests run upwards, so each limit is the sum of the shares so far: a roll
    // of 60 is a drag.
    int roll = below(100);
    if (roll < 55) {
        Vec2 p = roll < 45 ? aimed() : anywhere();
        note(index, "tap px " + point(p));
        return tap(p);
    }
    if (roll < 72) {
        Vec2 from = aimed(), to = anywhere();
        int steps = 1 + below(20);
        note(index, "drag px " + point(from) + " " + point(to) + " in " + std::to_string(steps) + " frames");
        return drag(from, to, steps);
    }
    if (roll < 80) {
        note(index, "several fingers");
        return fingers();
    }
    if (roll < 86) {
        // Back fills three of the six places, so half of the keys drawn are Back.
        static const KeyCode keys[] = {KeyCode::Back, KeyCode::Back,  KeyCode::Back,
                                       KeyCode::Menu, KeyCode::Enter, KeyCode::Space};
        KeyCode key = keys[below(6)];
        note(index, std::string("key ") + keyName(key));
        PlatformEvent e;
        e.kind = PlatformEvent::Kind::Key;
        e.key = key;
        host_->platform().inject(std::move(e));
        return frame();
    }
    if (roll < 89) {
        int away = below(20);
        note(index, "background for " + std::to_string(away) + " frames, foreground");
        PlatformEvent e;
        e.kind = PlatformEvent::Kind::Background;
        host_->platform().inject(e);
        background_ = true;
        // At least one frame passes in the background, even when 0 was drawn. The flag is set
        // before these frames so that they stay out of the quiet time.
        if (!frames(1 + away)) return false;
        e.kind = PlatformEvent::Kind::Foreground;
        host_->platform().inject(e);
        background_ = false;
        return frame();
    }
    int wait = 1 + below(30);
    note(index, "wait " + std::to_string(wait) + " frames");
    return frames(wait);
}

void Monkey::printSummary(long long events) const
{
    double dt = host_ ? host_->runtime().runner().animationInterval() : 1.0 / 60;
    std::printf("monkey: seed %u, %lld events, %lld frames (%.1f s of game time), %d launches\n", options_.monkeySeed,
                events, frames_, double(frames_) * dt, launches_);
    std::printf("screens visited: %zu\n", visitOrder_.size());
    for (auto& name : visitOrder_) {
        // Looked up with find, since a screen may never have been in the background; the at()
        // below cannot miss, as a name enters the visit order in the same frame as its first
        // count.
        auto bg = framesInBackground_.find(name);
        double away = bg == framesInBackground_.end() ? 0.0 : double(bg->second) * dt;
        std::printf("  %-24s %10.1f s (%.1f s of it in the background)\n", name.c_str(),
                    double(framesOn_.at(name)) * dt, away);
    }
}

int Monkey::run()
{
    if (!launch()) return 1;
    long long done = 0;
    for (; done < options_.monkeyEvents; ++done) {
        // A game the monkey ended (the alert's quit) is launched again, as a child would.
        if (host_->finished()) {
            // Noted before the launch, because the note reads the time from the host that the
            // launch replaces.
            note(done, "the game ended; launching it again");
            if (!launch()) return 1;
        }
        if (!event(done)) {
            // The event that fired the watchdog counts as played, hence the one more.
            printSummary(done + 1);
            return 1;
        }
    }
    printSummary(done);
    // Launching checks only the host it replaces, so the last one's trace is checked here.
    if (!host_->runtime().events().traceWritten()) traceFailed_ = true;
    if (traceFailed_) {
        std::cerr << "glimmerly: Failed to write trace '" << options_.tracePath << "': the file is incomplete.\n";
        return 1;
    }
    return 0;
}

} // namespace

int runMonkey(const Options& options, const AppMaker& makeApp) { return Monkey(options, makeApp).run(); }

} // namespace glimmerly
