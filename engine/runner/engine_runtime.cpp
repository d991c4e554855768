/*
 * Builds the engine's services inside one private struct and publishes raw pointers to them
 * through the runtime's own fields, so the struct owns everything and the fields only borrow. The
 * constructor wires the services together: the scene runner supplies the event log's clock and the
 * scene the dispatcher orders, and the picture set is chosen before the renderer starts. The
 * destructor takes the scenes down first, then the objects and textures they used, then the
 * services.
 */
#include "engine/runner/engine_runtime.h"

#include "engine/actions/action_runner.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio_backend.h"
#include "engine/base/event_log.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/host/host_bridge.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/application.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "engine/timing/scheduler.h"

namespace engine {

namespace {

// The running scene's nodes from the top-most drawn to the bottom-most: reverse drawing order.
void collectTopFirst(Node* n, std::vector<Node*>& out)
{
    // Children from index `split` up are drawn over the node's own picture, the rest under it.
    // With children A, B, C and a split of 1 the order out is C, B, the node, A. The loops test
    // before they decrement, so the unsigned index never wraps inside the body, even with no
    // children.
    const auto& children = n->children();
    size_t split = n->childrenBelowOwnPicture();
    for (size_t i = children.size(); i-- > split;) collectTopFirst(children[i].get(), out);
    out.push_back(n);
    for (size_t i = split; i-- > 0;) collectTopFirst(children[i].get(), out);
}

} // namespace

// Declared in the order they are made; destroyed in reverse, so the scenes die while every
// service they call in their destructors still exists.
struct EngineRuntime::Services {
    EventLog events;
    Folders folders;
    ReleasePool releasePool;
    Scheduler scheduler;
    ActionRunner actions;
    EventDispatcher dispatcher;
    Renderer renderer;
    // Keeps a reference to `folders`, so it has to be declared after it.
    TextureCache textures{folders};
    // These four start null and are filled in the constructor body, the runner first although it
    // is declared last.
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<HostBridge> host;
    std::unique_ptr<SceneRunner> runner;

    explicit Services(const RuntimeOptions& o) : folders(o.assetDir, o.writableDir) {}
};

EngineRuntime::EngineRuntime(RuntimeOptions options) : services_(std::make_unique<Services>(options))
{
    Services& s = *services_;
    current_ = this;
    Engine::seed_ = options.seed;
    visibleSize_ = options.visibleSize;
    events_ = &s.events;
    folders_ = &s.folders;
    releasePool_ = &s.releasePool;
    scheduler_ = &s.scheduler;
    actions_ = &s.actions;
    actionRunner_ = &s.actions;
    dispatcher_ = &s.dispatcher;
    renderer_ = &s.renderer;
    textures_ = &s.textures;
    addNodeObserver(&s.actions);
    addNodeObserver(&s.dispatcher);

    s.runner = std::make_unique<SceneRunner>(s.actions);
    runner_ = s.runner.get();
    s.events.setClock([r = runner_] { return r->time(); });
    // An empty path asks for no trace; one that fails to open is logged and the launch goes on.
    if (std::string why;
        !options.tracePath.empty() && !s.events.openTrace(options.tracePath, options.traceLaunch, &why))
        logFailure("open trace", options.tracePath, why.empty() ? "the file cannot be written" : why);
    for (auto& [tag, text] : takeEarlyLogLines()) s.events.record("log", {{"tag", tag}, {"text", text}});

    if (!options.audio) options.audio = std::make_unique<RecordingAudioBackend>();
    s.audio = std::make_unique<AudioEngine>(s.folders, s.events, std::move(options.audio));
    audio_ = s.audio.get();
    s.settings = std::make_unique<SettingsStore>(s.folders.writablePath("settings.json"), s.events);
    settings_ = s.settings.get();
    s.host = std::make_unique<HostBridge>(s.events);
    host_ = s.host.get();

    // The running scene is looked up on each call, so a scene change needs no new provider;
    // without a scene the list is left as it came.
    s.dispatcher.setOrderProvider([r = runner_](std::vector<Node*>& nodes) {
        if (r->runningScene()) collectTopFirst(r->runningScene(), nodes);
    });
    // Pictures made for the scale the game's grid is drawn at: sharp, and laid 1:1 where they can be.
    if (Application* app = Application::instance())
        s.textures.choosePictureSet(TextureCache::designScale(options.visibleSize, app->designSize()));
    s.runner->setScreen(options.framebuffer, int(options.visibleSize.width), int(options.visibleSize.height));
    // A failed start does not throw: the services stay built and `ok_` holds the result.
    ok_ = s.renderer.init();
}

EngineRuntime::~EngineRuntime()
{
    Services& s = *services_;
    // Scenes first, while the services their nodes call on the way out still exist.
    s.runner.reset();
    runner_ = nullptr;
    s.releasePool.drain();
    s.textures.clear();
    s.events.setClock({});
    services_.reset();
    // Cleared last, so it still points here while the services' destructors run.
    current_ = nullptr;
}

} // namespace engine
