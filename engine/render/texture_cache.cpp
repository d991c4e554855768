#include "engine/render/texture_cache.h"

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/image.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

// One picture decoded ahead: queued, taken by a worker (or by load), then done.
struct TextureCache::Decode {
    std::string path;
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
        Texture::Prepared p;
        if (!image.empty()) p = Texture::prepare(std::move(image));
        {
            std::lock_guard<std::mutex> lock(mutex);
            prepared = std::move(p);
            error = std::move(why);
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

TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::upload(const std::string& name, Decode& d)
{
    if (d.prepared.image.empty()) {
        failed_.insert(name);
        logFailure("load picture", name, d.error);
        return {};
    }
    // The cache holds at most MaxBytes: past it, what no node holds goes first, and a picture
    // that still does not fit is refused rather than taking the memory of the device.
    size_t adding = size_t(d.prepared.image.width) * size_t(d.prepared.image.height) * 4;
    if (bytes() + adding > MaxBytes) removeUnusedTextures();
    if (bytes() + adding > MaxBytes) {
        // Not remembered as failed: once pictures are dropped it may fit.
        logFailure("load picture", name,
                   "the pictures on screen already hold " + std::to_string(bytes() >> 20) + " MB (the bound is " +
                       std::to_string(MaxBytes >> 20) + " MB)");
        return {};
    }
    RefPtr<Texture> t = Texture::fromPrepared(std::move(d.prepared), name);
    if (!t) {
        failed_.insert(name);
        logFailure("upload picture", name, "the GL texture could not be made");
        return {};
    }
    textures_.emplace(name, t);
    return t;
}

RefPtr<Texture> TextureCache::load(const std::string& name)
{
    if (name.empty()) return {};
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (failed_.contains(name)) return {};
    std::shared_ptr<Decode> d;
    if (auto it = pending_.find(name); it != pending_.end()) {
        d = it->second;
        pending_.erase(it);
    } else {
        d = std::make_shared<Decode>();
        d->path = folders_.assetPath(name);
    }
    d->wait();
    return upload(name, *d);
}

void TextureCache::prefetch(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (name.empty() || textures_.count(name) || pending_.count(name) || failed_.count(name)) continue;
        auto d = std::make_shared<Decode>();
        d->path = folders_.assetPath(name);
        pending_.emplace(name, d);
        order_.push_back(name);
        // The job holds the decode, not the cache: it may outlive a load that took it over.
        workers_.post([d] { d->run(); });
    }
}

void TextureCache::update(double seconds)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    workers_.runInFrame(seconds);
    trimUnused(unusedBound_);
    // Uploads in the order asked for, while decoded ones are ready: one at least, then as many as fit.
    for (bool first = true; !order_.empty(); first = false) {
        auto it = pending_.find(order_.front());
        if (it == pending_.end()) {
            // A load took it over.
            order_.pop_front();
            continue;
        }
        if (!it->second->finished()) return;
        if (!first && std::chrono::duration<double>(Clock::now() - start).count() > seconds) return;
        std::string name = it->first;
        std::shared_ptr<Decode> d = it->second;
        pending_.erase(it);
        order_.pop_front();
        upload(name, *d);
    }
}

size_t TextureCache::bytes() const
{
    size_t n = 0;
    for (const auto& [name, t] : textures_) n += size_t(t->width()) * size_t(t->height()) * 4;
    return n;
}

size_t TextureCache::unusedBytes() const
{
    size_t n = 0;
    for (const auto& [name, t] : textures_)
        if (t->referenceCount() == 1) n += size_t(t->width()) * size_t(t->height()) * 4;
    return n;
}

void TextureCache::trimUnused(size_t bound)
{
    // Uploaded first, dropped first: pictures decoded ahead for the next screen are the newest.
    // A few dozen textures: a scan for each one dropped costs nothing.
    for (size_t unused = unusedBytes(); unused > bound;) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second->referenceCount() == 1 && (oldest == textures_.end() || it->second->serial() < oldest->second->serial()))
                oldest = it;
        unused -= size_t(oldest->second->width()) * size_t(oldest->second->height()) * 4;
        textures_.erase(oldest);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::clear() { textures_.clear(); }

} // namespace engine
