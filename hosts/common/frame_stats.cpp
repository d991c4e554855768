/*
 * Keeps running sums and counts rather than samples, so a long run costs no more memory than a
 * short one; summary divides them into means when asked.
 */
#include "hosts/common/frame_stats.h"

#include "engine/base/log.h"

#include <algorithm>

namespace glimmerly {

void FrameStats::addWork(double seconds)
{
    ++frames_;
    work_ += seconds;
    worstWork_ = std::max(worstWork_, seconds);
}

void FrameStats::addPeriod(double seconds)
{
    ++periods_;
    period_ += seconds;
}

std::string FrameStats::summary(const std::string& where) const
{
    double meanWork = frames_ ? work_ / double(frames_) : 0;
    std::string line = engine::format("%s: %ld frames, frame work mean %.3f ms, worst %.3f ms", where.c_str(), frames_,
                                      meanWork * 1e3, worstWork_ * 1e3);
    // Periods are counted apart from frames, so a run that adds none leaves this part out. A mean
    // of 0.02 s reads as 20.000 ms and 50.0 frames/s.
    if (periods_ > 0) {
        double meanPeriod = period_ / double(periods_);
        line += engine::format(", frame period mean %.3f ms (%.1f frames/s)", meanPeriod * 1e3,
                               meanPeriod > 0 ? 1.0 / meanPeriod : 0.0);
    }
    return line;
}

} // namespace glimmerly
