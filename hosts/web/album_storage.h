#pragma once

#include <string>

// The album in the browser: its folder in the writable folder is kept in the origin's IndexedDB
// (Emscripten's IDBFS), read in before the game starts and written back after every photo kept
// or deleted. The browser is asked to keep the origin's storage (persistent storage); a write the
// quota refuses is said once a visit, to a grown-up.
namespace glimmerly::album_storage {

// Mounts `folder` on IndexedDB and reads the album in; `ready` runs once it is in, or once it
// could not be (one console line: the album then lives in memory for this visit).
void open(const std::string& folder, void (*ready)());
// Writes the album back to IndexedDB.
void persist();

// What the page says when the browser's storage refuses the album's photos.
inline constexpr const char* kFullMessage =
    "The browser's storage for Glimmerly is full: new photos are not kept in the album after this "
    "visit. A grown-up can delete photos in the album or free some space in the browser's settings.";

} // namespace glimmerly::album_storage
