#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/render/worker_pool.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Folders;

// Loads each picture file once, by its name in the asset folder. Pictures asked for ahead
// (prefetch) are decoded by the worker pool and uploaded between frames, a band of rows at a
// time within each frame's time for them, so that the screen that needs them finds them ready.
// The asset folder may hold picture sets made at other scales (listed in "picture_sets.txt");
// once one is chosen, a name is loaded from the set where it has the picture, with the 1x
// picture's size as its content size.
class TextureCache {
public:
    // The most bytes of pictures the cache holds at once (four a pixel).
    static constexpr size_t MaxBytes = size_t(1) << 30;
    // The most bytes of pictures nothing but the cache holds (those of screens left, those
    // decoded ahead for the next): past it, the oldest of them are dropped between frames, but
    // never those the latest prefetch asked for.
    static constexpr size_t UnusedBytes = size_t(24) << 20;
    // The most bytes of a picture's rows sent to GL at a time between frames.
    static constexpr size_t UploadBandBytes = size_t(1) << 20;

    explicit TextureCache(const Folders& folders);
    ~TextureCache();

    // The texture for a picture file; empty when it cannot be loaded, with one log line the first
    // time (the asset folder does not change while the game runs: it is not tried again). A
    // picture still being decoded ahead is waited for (or decoded here when not yet started).
    RefPtr<Texture> load(const std::string& name);
    // The scale the pictures are drawn at when the design grid `design` fills `visible` (the
    // smaller of the two ratios); 1 without a grid.
    static float designScale(Size visible, Size design);
    // Chooses, for pictures drawn at `scale`, the set nearest to it by ratio among those
    // "picture_sets.txt" lists ("scale folder" a line, "." for the 1x pictures of the folder
    // itself; on a tie the larger) and returns its scale; without the file, 1x. Before any
    // picture is loaded; a set whose "sizes.txt" cannot be read is passed over with one log line.
    float choosePictureSet(float scale);
    // The chosen set's scale and folder ("" for 1x).
    float pictureScale() const { return setScale_; }
    const std::string& pictureFolder() const { return setFolder_; }

    // Starts decoding these pictures ahead, in order, unless they are loaded or on their way, or
    // not in the asset folder yet (a host may bring assets in while the game runs): those are
    // neither decoded nor remembered as failed. They are what is wanted next: they stay past the
    // bound on unused pictures until a later prefetch asks for others.
    void prefetch(const std::vector<std::string>& names);
    // The frame loop's turn: the pool's in-frame work, then the upload of pictures decoded ahead,
    // for up to about `seconds` (one band of rows at least when a picture is ready).
    void update(double seconds);

    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    // Pictures asked for ahead and not yet uploaded.
    size_t pending() const { return pending_.size() + (uploading_ ? 1 : 0); }
    // A picture decoded ahead is part way up: its rows go to GL over frames.
    bool uploading() const { return uploading_.has_value(); }
    // None of these pictures is still on its way (each is loaded, failed, or never asked for).
    bool arrived(const std::vector<std::string>& names) const;
    size_t size() const { return textures_.size(); }
    // Bytes of the textures held (four a pixel).
    size_t bytes() const;
    // Bytes of the textures nothing but the cache holds.
    size_t unusedBytes() const;
    // Bounds the bytes of textures nothing but the cache holds (UnusedBytes unless set).
    void setUnusedBound(size_t bytes) { unusedBound_ = bytes; }
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void clear();

private:
    struct Decode;
    // The texture of a decoded picture, its rows not yet sent; empty, logged, when the picture
    // failed or does not fit.
    RefPtr<Texture> startUpload(const std::string& name, Decode& d);
    // Holds the texture of a picture whose rows are all sent, and drops the decoded copy.
    void keep(const std::string& name, Decode& d, const RefPtr<Texture>& t);
    // Takes the next picture decoded ahead, in the order asked for, to upload; false when none is ready.
    bool startNextUpload();
    // Sends the next band of the uploading picture's rows, or all the rest; holds it once complete.
    void sendRows(bool all);
    // Drops the oldest textures nothing but the cache holds until those left hold at most `bound`.
    void trimUnused(size_t bound);
    // A decode of the picture from the chosen set where it has one, else from the folder itself.
    std::shared_ptr<Decode> makeDecode(const std::string& name) const;
    // Whether the file a decode of `name` reads first is in the asset folder.
    bool inFolder(const std::string& name) const;

    const Folders& folders_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<Decode>> pending_;
    std::unordered_set<std::string> failed_;
    std::deque<std::string> order_;
    // The picture whose rows go up between frames: its decode, its texture, the rows sent.
    struct Uploading {
        std::string name;
        std::shared_ptr<Decode> decode;
        RefPtr<Texture> texture;
        int rows = 0;
    };
    std::optional<Uploading> uploading_;
    // What the latest prefetch asked for: kept past the bound on unused pictures.
    std::unordered_set<std::string> ahead_;
    size_t unusedBound_ = UnusedBytes;
    float setScale_ = 1;
    std::string setFolder_;
    // The chosen set's pictures and their 1x sizes.
    std::unordered_map<std::string, Size> setSizes_;
    // Last: its threads stop before the rest goes.
    WorkerPool workers_;
};

} // namespace engine
