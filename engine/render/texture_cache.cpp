#include "engine/render/texture_cache.h"

#include "engine/base/file_access.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/image.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace engine {

// One picture decoded ahead: queued, taken by a worker (or by load), then done.
struct TextureCache::Decode {
    std::string path;
    // Where the picture comes from a set of another scale: its 1x size, and the 1x picture's path,
    // read instead when the set's file cannot be.
    Size content;
    std::string fallback;
    // Why the set's file was not used (logged on the main thread, at the upload).
    std::string fallbackReason;
    std::mutex mutex;
    std::condition_variable done;
    enum class Stage { Queued, Running, Done } stage = Stage::Queued;
    Texture::Prepared prepared;
    std::string error;

    // Decodes unless someone else already has; true when this call did.
    bool run()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stage != Stage::Queued) return false;
            stage = Stage::Running;
        }
        std::string why;
        Image image = Image::load(path, &why);
        std::string setError;
        if (image.empty() && !fallback.empty()) {
            setError = why.empty() ? "it cannot be decoded" : why;
            why.clear();
            image = Image::load(fallback, &why);
            content = {};
        }
        Texture::Prepared p;
        if (!image.empty()) p = Texture::prepare(std::move(image));
        {
            std::lock_guard<std::mutex> lock(mutex);
            prepared = std::move(p);
            error = std::move(why);
            fallbackReason = std::move(setError);
            stage = Stage::Done;
        }
        done.notify_all();
        return true;
    }
    void wait()
    {
        if (run()) return;
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return stage == Stage::Done; });
    }
    bool finished()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return stage == Stage::Done;
    }
};

TextureCache::TextureCache(const Folders& folders) : folders_(folders) {}

namespace {

// A texture's pixels as the cache counts them: RGBA, four bytes each.
size_t pixelBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

struct PictureSet {
    float scale;
    std::string folder;
};

// "scale folder" a line, "#" comments; lines that do not read so are passed over. Only the sets
// listed are there (a build may ship one).
std::vector<PictureSet> readPictureSets(const std::string& text)
{
    std::vector<PictureSet> sets;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string scale, folder;
        if (!(words >> scale >> folder)) continue;
        float k = std::strtof(scale.c_str(), nullptr);
        // A folder is a name inside the asset folder, never a path out of it; "." (the folder
        // itself) holds the 1x pictures.
        if (folder == ".") sets.push_back({1, folder});
        else if (k > 0 && std::isfinite(k) && Folders::staysInside(folder) && folder.find('/') == std::string::npos)
            sets.push_back({k, folder});
    }
    return sets;
}

} // namespace

float TextureCache::designScale(Size visible, Size design)
{
    if (design.width < 1 || design.height < 1 || visible.width < 1 || visible.height < 1) return 1;
    return std::min(visible.width / design.width, visible.height / design.height);
}

float TextureCache::choosePictureSet(float scale)
{
    setScale_ = 1;
    setFolder_.clear();
    setSizes_.clear();
    std::string text;
    std::string why;
    // Without an index there is only the 1x set, the folder itself.
    if (!(scale > 0) || !folders_.assetExists("picture_sets.txt") ||
        readFile(folders_.assetPath("picture_sets.txt"), FileKind::Text, text, &why) != ReadFailure::Ok)
        return setScale_;
    std::vector<PictureSet> sets = readPictureSets(text);
    // Nearest by ratio: a set at 1.41 is as near to 1.19 as 1x is to 0.84.
    auto distance = [scale](float k) { return std::abs(std::log(k / scale)); };
    std::stable_sort(sets.begin(), sets.end(), [&](const PictureSet& a, const PictureSet& b) {
        float da = distance(a.scale), db = distance(b.scale);
        return da != db ? da < db : a.scale > b.scale;
    });
    for (const PictureSet& set : sets) {
        // "." is the folder itself: the 1x pictures.
        if (set.folder == ".") return setScale_;
        std::string sizes;
        if (readFile(folders_.assetPath(set.folder + "/sizes.txt"), FileKind::Text, sizes, &why) != ReadFailure::Ok) {
            logFailure("read picture set", set.folder, why);
            continue;
        }
        std::istringstream lines(sizes);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string name;
            float w = 0, h = 0;
            if (words >> name >> w >> h && w > 0 && h > 0) setSizes_[name] = {w, h};
        }
        setScale_ = set.scale;
        setFolder_ = set.folder;
        break;
    }
    return setScale_;
}

std::shared_ptr<TextureCache::Decode> TextureCache::makeDecode(const std::string& name) const
{
    auto d = std::make_shared<Decode>();
    if (auto it = setSizes_.find(name); it != setSizes_.end()) {
        d->path = folders_.assetPath(setFolder_ + "/" + name);
        d->content = it->second;
        d->fallback = folders_.assetPath(name);
    } else {
        d->path = folders_.assetPath(name);
    }
    return d;
}

bool TextureCache::inFolder(const std::string& name) const
{
    return folders_.assetExists(setSizes_.count(name) ? setFolder_ + "/" + name : name);
}

TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::startUpload(const std::string& name, Decode& d)
{
    if (!d.fallbackReason.empty()) logFailure("load picture", d.path, d.fallbackReason + "; the 1x picture stands in");
    if (d.prepared.image.empty()) {
        failed_.insert(name);
        logFailure("load picture", name, d.error);
        return {};
    }
    // The cache holds at most MaxBytes: past it, what no node holds goes first, and a picture
    // that still does not fit is refused rather than taking the memory of the device.
    size_t adding = pixelBytes(d.prepared.image.width, d.prepared.image.height);
    if (bytes() + adding > MaxBytes) removeUnusedTextures();
    if (bytes() + adding > MaxBytes) {
        // Not remembered as failed: once pictures are dropped it may fit.
        logFailure("load picture", name,
                   "the pictures on screen already hold " + std::to_string(bytes() >> 20) + " MB (the bound is " +
                       std::to_string(MaxBytes >> 20) + " MB)");
        return {};
    }
    RefPtr<Texture> t = Texture::withoutPixels(d.prepared, name);
    if (!t) {
        failed_.insert(name);
        logFailure("upload picture", name, "the GL texture could not be made");
        return {};
    }
    if (d.content.width > 0) t->setContentSize(d.content);
    return t;
}

void TextureCache::keep(const std::string& name, Decode& d, const RefPtr<Texture>& t)
{
    // GL has its own copy now.
    d.prepared = {};
    textures_.emplace(name, t);
}

RefPtr<Texture> TextureCache::load(const std::string& name)
{
    if (name.empty()) return {};
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (failed_.contains(name)) return {};
    if (uploading_ && uploading_->name == name) {
        RefPtr<Texture> t = uploading_->texture;
        sendRows(true);
        return t;
    }
    std::shared_ptr<Decode> d;
    if (auto it = pending_.find(name); it != pending_.end()) {
        d = it->second;
        pending_.erase(it);
    } else {
        d = makeDecode(name);
    }
    d->wait();
    RefPtr<Texture> t = startUpload(name, *d);
    if (!t) return {};
    t->uploadRows(d->prepared.image, 0, d->prepared.image.height);
    keep(name, *d, t);
    return t;
}

void TextureCache::prefetch(const std::vector<std::string>& names)
{
    ahead_ = {names.begin(), names.end()};
    for (const std::string& name : names) {
        if (name.empty() || textures_.count(name) || pending_.count(name) || failed_.count(name) || !inFolder(name))
            continue;
        if (uploading_ && uploading_->name == name) continue;
        auto d = makeDecode(name);
        pending_.emplace(name, d);
        order_.push_back(name);
        // The job holds the decode, not the cache: it may outlive a load that took it over.
        workers_.post([d] { d->run(); });
    }
}

bool TextureCache::arrived(const std::vector<std::string>& names) const
{
    return std::none_of(names.begin(), names.end(), [this](const std::string& name) {
        return pending_.count(name) || (uploading_ && uploading_->name == name);
    });
}

bool TextureCache::startNextUpload()
{
    while (!order_.empty()) {
        auto it = pending_.find(order_.front());
        if (it == pending_.end()) {
            // A load took it over.
            order_.pop_front();
            continue;
        }
        if (!it->second->finished()) return false;
        std::string name = it->first;
        std::shared_ptr<Decode> d = it->second;
        pending_.erase(it);
        order_.pop_front();
        if (RefPtr<Texture> t = startUpload(name, *d)) {
            uploading_ = Uploading{name, d, t, 0};
            return true;
        }
    }
    return false;
}

void TextureCache::sendRows(bool all)
{
    Uploading& u = *uploading_;
    const Image& image = u.decode->prepared.image;
    int band = std::max(1, int(UploadBandBytes / pixelBytes(image.width, 1)));
    int count = all ? image.height - u.rows : std::min(band, image.height - u.rows);
    u.texture->uploadRows(image, u.rows, count);
    u.rows += count;
    if (u.rows < image.height) return;
    keep(u.name, *u.decode, u.texture);
    uploading_.reset();
}

void TextureCache::update(double seconds)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    workers_.runInFrame(seconds);
    trimUnused(unusedBound_);
    // Bands of rows of the pictures in the order asked for, while decoded ones are ready: one at
    // least, then as many as fit.
    for (bool first = true;; first = false) {
        if (!first && std::chrono::duration<double>(Clock::now() - start).count() > seconds) return;
        if (!uploading_ && !startNextUpload()) return;
        sendRows(false);
    }
}

size_t TextureCache::bytes() const
{
    size_t n = 0;
    for (const auto& [name, t] : textures_) n += pixelBytes(t->width(), t->height());
    return n;
}

size_t TextureCache::unusedBytes() const
{
    size_t n = 0;
    for (const auto& [name, t] : textures_)
        if (t->referenceCount() == 1) n += pixelBytes(t->width(), t->height());
    return n;
}

void TextureCache::trimUnused(size_t bound)
{
    // Uploaded first, dropped first; what the latest prefetch asked for (the next screen's) stays,
    // however many bytes it holds. A few dozen textures: a scan for each one dropped costs nothing.
    for (size_t unused = unusedBytes(); unused > bound;) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second->referenceCount() == 1 && !ahead_.contains(it->first) &&
                (oldest == textures_.end() || it->second->serial() < oldest->second->serial()))
                oldest = it;
        if (oldest == textures_.end()) return;
        unused -= pixelBytes(oldest->second->width(), oldest->second->height());
        textures_.erase(oldest);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::clear()
{
    textures_.clear();
    // A picture half uploaded is decoded again when it is asked for.
    uploading_.reset();
}

} // namespace engine
