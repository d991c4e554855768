#include "engine/render/worker_pool.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
// Two decoders keep a small machine's cores for drawing; more gain little on a screen's pictures.
constexpr unsigned kWorkers = 2;
constexpr int kNiceness = 10;
} // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::vector<std::thread> threads;

    void work()
    {
        // Decoding ahead yields to the frame: on a small machine a worker must not take the main
        // thread's core for a whole time slice. (On Linux this sets the calling thread's niceness.)
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kNiceness);
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            job();
        }
    }
};

WorkerPool::WorkerPool() : state_(std::make_unique<State>())
{
    unsigned n = std::max(1u, std::min(kWorkers, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) state_->threads.emplace_back([s = state_.get()] { s->work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    for (auto& t : state_->threads) t.join();
}

void WorkerPool::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queue.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

void WorkerPool::runInFrame(double) {}

const char* WorkerPool::backEnd() { return "threads"; }

} // namespace engine
