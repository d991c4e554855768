#pragma once

#include <optional>

namespace glimmerly {

// The step of each frame for a host on the real clock, the one rule every host follows: the time
// since the last frame, never more than kLongest, so that after a stall (a dialog, a busy machine,
// a display that stopped) the game moves on instead of leaping. The first frame, the first after
// restart(), and one whose clock did not move take one frame interval.
class FrameStep {
public:
    static constexpr double kLongest = 0.25;

    // The step of the frame beginning at `now` (seconds of the platform's clock), for a runner of
    // `interval` seconds a frame.
    double next(double now, double interval)
    {
        std::optional<double> last = last_;
        last_ = now;
        period_ = last ? std::optional<double>(now - *last) : std::nullopt;
        if (!period_ || *period_ <= 0) return interval;
        return *period_ < kLongest ? *period_ : kLongest;
    }
    // The time between the last two frames as the clock measured it; none after the first.
    std::optional<double> period() const { return period_; }
    // The next frame's step counts from `now` (the loop was held, or slept).
    void restartAt(double now) { last_ = now; }
    // The next frame takes one frame interval, whenever it comes (the app was away).
    void restart() { last_.reset(); }

private:
    std::optional<double> last_;
    std::optional<double> period_;
};

} // namespace glimmerly
