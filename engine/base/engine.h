#pragma once

#include "engine/base/math.h"

#include <cassert>
#include <functional>
#include <vector>

namespace engine {

class ActionDriver;
class AudioEngine;
class EventDispatcher;
class EventLog;
class Folders;
class HostBridge;
class Node;
class ReleasePool;
class Renderer;
class SceneRunner;
class Scheduler;
class SettingsStore;
class TextureCache;

// Told when a node dies, so that services holding plain pointers to it (timers, actions,
// listeners) can drop them.
class NodeObserver {
public:
    virtual ~NodeObserver() = default;
    virtual void nodeDestroyed(Node* node) = 0;
};

// The one engine context: every service the engine and the game reach. The runtime that owns the
// services (engine/runner/engine_runtime.h) fills it in; there are no other engine globals.
class Engine {
public:
    static Engine& get()
    {
        assert(current_);
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    SceneRunner& runner() const { return *runner_; }
    Scheduler& scheduler() const { return *scheduler_; }
    ActionDriver& actions() const { return *actions_; }
    EventDispatcher& dispatcher() const { return *dispatcher_; }
    AudioEngine& audio() const { return *audio_; }
    SettingsStore& settings() const { return *settings_; }
    TextureCache& textures() const { return *textures_; }
    HostBridge& host() const { return *host_; }
    Renderer& renderer() const { return *renderer_; }
    Folders& folders() const { return *folders_; }
    EventLog& events() const { return *events_; }
    ReleasePool& releasePool() const { return *releasePool_; }

    // A fresh seed for something random, derived from the run's seed (`--seed`) and the count of
    // seeds given out so far: a run with the same seed makes the same random choices.
    unsigned long long nextRandomSeed() { return seed_ + 0x9E3779B97F4A7C15ull * ++seedsGiven_; }

    // The visible size in pixels: the drawable's size, or the headless framebuffer's.
    Size visibleSize() const { return visibleSize_; }
    // Whether the user asked the system for less motion (the platform's answer, read every frame).
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    // Work for the end of the current frame, after drawing (render-target saves).
    void atFrameEnd(std::function<void()> task) { frameEndTasks_.push_back(std::move(task)); }
    void runFrameEndTasks()
    {
        auto tasks = std::move(frameEndTasks_);
        frameEndTasks_.clear();
        for (auto& t : tasks) t();
    }

    void addNodeObserver(NodeObserver* o) { observers_.push_back(o); }
    void notifyNodeDestroyed(Node* n) const
    {
        for (auto* o : observers_) o->nodeDestroyed(n);
    }

protected:
    Engine() = default;
    ~Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static inline Engine* current_ = nullptr;

    SceneRunner* runner_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionDriver* actions_ = nullptr;
    EventDispatcher* dispatcher_ = nullptr;
    AudioEngine* audio_ = nullptr;
    SettingsStore* settings_ = nullptr;
    TextureCache* textures_ = nullptr;
    HostBridge* host_ = nullptr;
    Renderer* renderer_ = nullptr;
    Folders* folders_ = nullptr;
    EventLog* events_ = nullptr;
    ReleasePool* releasePool_ = nullptr;
    std::vector<NodeObserver*> observers_;
    std::vector<std::function<void()>> frameEndTasks_;
    bool reducedMotion_ = false;
    Size visibleSize_;
    unsigned long long seed_ = 1;
    unsigned long long seedsGiven_ = 0;
};

} // namespace engine
