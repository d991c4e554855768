#include "engine/render/worker_pool.h"

#include <chrono>
#include <deque>

namespace engine {

struct WorkerPool::State {
    std::deque<Job> queue;
};

WorkerPool::WorkerPool() : state_(std::make_unique<State>()) {}

WorkerPool::~WorkerPool() = default;

void WorkerPool::post(Job job) { state_->queue.push_back(std::move(job)); }

void WorkerPool::runInFrame(double seconds)
{
    using Clock = std::chrono::steady_clock;
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // One job at least, so that a long one does not wait forever for a frame with time to spare.
    do {
        if (state_->queue.empty()) return;
        Job job = std::move(state_->queue.front());
        state_->queue.pop_front();
        job();
    } while (Clock::now() < until);
}

const char* WorkerPool::backEnd() { return "in-frame"; }

} // namespace engine
