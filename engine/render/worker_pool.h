#pragma once

#include <functional>
#include <memory>

namespace engine {

// Runs jobs away from the frame's own work. The build picks the back end by folder: worker
// threads (workers/threads), or, for builds without threads, the same jobs run a slice at a time
// inside the frame loop (workers/in_frame). Jobs must not touch GL.
class WorkerPool {
public:
    using Job = std::function<void()>;

    WorkerPool();
    // Drops the jobs not yet started and waits for the running ones.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job; jobs start in the order they were posted.
    void post(Job job);
    // The frame loop's turn: the in-frame back end runs queued jobs here for up to `seconds` (at
    // least one when any is queued); with threads it does nothing.
    void runInFrame(double seconds);

    // "threads" or "in-frame".
    static const char* backEnd();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
