#pragma once

#include <string>

namespace glimmerly {

// Frame-time figures of a run: the work of each frame (the runner's lastFrameSeconds) and, in a
// window, the real time from one frame to the next.
class FrameStats {
public:
    void addWork(double seconds);
    void addPeriod(double seconds);
    // One line: frames, mean and worst work, mean period and the rate it makes.
    std::string summary(const std::string& where) const;

private:
    long frames_ = 0, periods_ = 0;
    double work_ = 0, worstWork_ = 0, period_ = 0;
};

} // namespace glimmerly
