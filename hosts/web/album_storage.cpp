#include "album_storage.h"

#include "page_calls.h"

#include "app/photo_album.h"
#include "scenes/final/last_screen.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace glimmerly::album_storage {

namespace {

void (*whenReady)() = nullptr;
bool fullTold = false;

// Mounts the folder on IndexedDB, asks for persistent storage and reads the album in; calls
// glimmerly_album_ready when done, whatever came of it.
EM_JS(void, mountAndRead, (const char* folder), {
    const path = UTF8ToString(folder);
    const ready = function() { Module['_glimmerly_album_ready'](); };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("Failed to open album '" + path + "': " + (e && e.message || e) + ".");
        ready();
        return;
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function(){});
    FS.syncfs(
        true, function(err) {
            if (err) console.warn("Failed to read album '" + path + "': " + (err.message || err) + ".");
            ready();
        });
});

// Writes the mounted folders back; one write at a time, a change meanwhile written after it.
// Calls glimmerly_album_refused(full) when IndexedDB refuses the write.
EM_JS(void, writeBack, (), {
    const state = Module.albumSync || (Module.albumSync = {running : false, again : false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    FS.syncfs(
        false, function(err) {
            state.running = false;
            if (err) {
                console.warn("Failed to write album: " + (err.message || err.name || err) + ".");
                Module['_glimmerly_album_refused'](err.name == 'QuotaExceededError' ? 1 : 0);
            }
            if (state.again) {
                state.again = false;
                Module['_glimmerly_album_persist']();
            }
        });
});

} // namespace

void open(const std::string& folder, void (*ready)())
{
    whenReady = ready;
    photo_album::setChangeListener([] { persist(); });
    mountAndRead(folder.c_str());
}

void persist() { writeBack(); }

} // namespace glimmerly::album_storage

extern "C" {

EMSCRIPTEN_KEEPALIVE void glimmerly_album_ready()
{
    if (auto ready = std::exchange(glimmerly::album_storage::whenReady, nullptr)) ready();
}

EMSCRIPTEN_KEEPALIVE void glimmerly_album_persist() { glimmerly::album_storage::persist(); }

// IndexedDB refused the album's write: a full quota is said once a visit.
EMSCRIPTEN_KEEPALIVE void glimmerly_album_refused(int full)
{
    if (!full || std::exchange(glimmerly::album_storage::fullTold, true)) return;
    glimmerly::page::showMessage(glimmerly::album_storage::kFullMessage, LastScreen::kMessageTitle);
}

} // extern "C"
