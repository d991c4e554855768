#include "app/pass_keeper.h"

#include "app/screen_manager.h"
#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/storage/settings_backend.h"
#include "engine/timing/scheduler.h"

#include <memory>

namespace pass_keeper {

namespace {

struct Keeper {
    std::string path;
    // Where the text lives; null when there is no writable folder (the pass lives in memory only).
    std::unique_ptr<engine::SettingsBackend> backend;
    // The screen of the pass in progress; none before the first pass has begun.
    std::optional<ScreenId> screen;
    // The pass last written (or read back): only a change is written.
    std::optional<SavedPass> written;
    bool offered = false;
    // The last write failed; cleared by the next that succeeds.
    bool writeFailed = false;
};

Keeper& keeper()
{
    static Keeper k;
    return k;
}

constexpr const char* kWatchKey = "pass_keeper.watch";

// Reads the file into the keeper; a damaged or unknown pass is kept aside and forgotten.
void readBack(Keeper& k)
{
    std::string text;
    switch (k.backend->read(text)) {
    case engine::SettingsBackend::Read::Absent: return;
    case engine::SettingsBackend::Read::Loaded: break;
    case engine::SettingsBackend::Read::Unreadable:
        engine::logFailure(
            "read pass", k.path,
            (k.backend->readError().empty() ? std::string("the file cannot be read") : k.backend->readError()) +
                "; starting fresh");
        return;
    }
    std::string reason;
    std::optional<SavedPass> pass = passFromText(text, &reason);
    if (!pass) {
        std::string error;
        bool kept = k.backend->keepDamaged(error);
        engine::logFailure("read pass", k.path,
                           reason + (kept ? "; kept aside as '" + std::string(kFileName) + ".damaged', starting fresh"
                                          : "; starting fresh (" + error + ")"));
        return;
    }
    restorePass(*pass);
    k.screen = pass->screen;
    k.written = pass;
    k.offered = true;
}

} // namespace

void start()
{
    Keeper& k = keeper();
    stop();
    k = Keeper{};
    engine::Engine& e = engine::Engine::get();
    if (!e.folders().writableDir().empty()) {
        k.path = e.folders().writablePath(kFileName);
        if (!k.path.empty()) k.backend = engine::makeSettingsBackend(k.path);
    }
    if (k.backend) readBack(k);
    auto watch = [](float) { saveNow(); };
    e.scheduler().schedule(&k, kWatchKey, watch, 0);
}

void stop()
{
    if (engine::Engine::exists()) engine::Engine::get().scheduler().unschedule(&keeper(), kWatchKey);
}

std::optional<SavedPass> offered()
{
    const Keeper& k = keeper();
    return k.offered ? k.written : std::nullopt;
}

void resume()
{
    Keeper& k = keeper();
    if (!k.offered || !k.screen) return;
    k.offered = false;
    ScreenManager::show(*k.screen, true);
}

void decline() { keeper().offered = false; }

void screenMade(ScreenId screen)
{
    if (isPassScreen(screen)) keeper().screen = screen;
}

std::optional<SavedPass> current()
{
    const Keeper& k = keeper();
    if (!k.screen) return std::nullopt;
    return currentPass(*k.screen);
}

bool saveNow()
{
    Keeper& k = keeper();
    std::optional<SavedPass> pass = current();
    if (!pass || pass == k.written) return true;
    std::string error = "there is no writable folder";
    if (!k.backend || !k.backend->write(passText(*pass), error)) {
        // One line a run of failures: the next change tries again.
        if (!k.writeFailed) engine::logFailure("write pass", k.path.empty() ? kFileName : k.path, error);
        k.writeFailed = true;
        return false;
    }
    k.written = pass;
    k.writeFailed = false;
    return true;
}

} // namespace pass_keeper
