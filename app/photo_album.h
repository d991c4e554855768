#pragma once

#include "engine/render/image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The album of her photos, in the folder "album" of the writable folder. Each photo the final
// look takes is kept under a name of its own, the moment it was taken
// (photo-20270104-101502-123.jpg), with a small picture beside it
// (photo-20270104-101502-123.small.jpg). Each file appears whole or not at all, no name is
// ever used twice, and nothing is deleted but what a grown-up deletes.
namespace photo_album {

inline constexpr const char* kFolder = "album";
// The small picture's longer side, in pixels.
inline constexpr int kSmallSide = 320;
// Below this much free space the album is nearly full: a grown-up is told.
inline constexpr std::uint64_t kNearlyFullBytes = std::uint64_t(64) << 20;

// A photo of the album.
struct AlbumPhoto {
    // The photo's file name in the album (photo-20270104-101502-123.jpg).
    std::string name;
    std::string photoPath;
    std::string smallPath;
};

// What keeping a photo came to.
struct Kept {
    bool ok = false;
    // Why it was not kept, in a grown-up's words.
    std::string error;
    // The storage left after it is nearly gone.
    bool nearlyFull = false;
};

// Keeps the photo file at `photoPath` (a JPEG) and a small picture of `picture` (its decoded
// pixels) in the album, named after the time now.
Kept keep(const std::string& photoPath, const engine::Image& picture);
// The album's photos, newest first. A file of another name in the folder is not one.
std::vector<AlbumPhoto> list();
// The album's photo `name`; none when the album has no such photo.
std::optional<AlbumPhoto> find(const std::string& name);
// Deletes the photo `name` and its small picture; false with the reason when there is no such
// photo or it cannot be deleted.
bool remove(const std::string& name, std::string* error = nullptr);
// True for a name the album gives its photos (and no path).
bool isPhotoName(const std::string& name);

// A count that moves with every photo kept or deleted, for a screen that shows the album.
unsigned changes();
// Called after every photo kept or deleted (a host that must persist its storage); empty: none.
void setChangeListener(std::function<void()> listener);
// Where the free space is asked (the folder's file system by default); for a host with other
// storage, and for tests.
void setFreeSpaceProbe(std::function<std::uint64_t(const std::string& folder)> probe);

} // namespace photo_album
