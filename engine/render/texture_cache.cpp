#include "engine/render/texture_cache.h"

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/image.h"

namespace engine {

RefPtr<Texture> TextureCache::load(const std::string& name)
{
    if (name.empty()) return {};
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (failed_.contains(name)) return {};
    std::string error;
    Image image = Image::load(folders_.assetPath(name), &error);
    if (image.empty()) {
        failed_.insert(name);
        logFailure("load picture", name, error);
        return {};
    }
    RefPtr<Texture> t = Texture::fromImage(std::move(image), name);
    if (!t) {
        failed_.insert(name);
        logFailure("upload picture", name, "the GL texture could not be made");
        return {};
    }
    textures_.emplace(name, t);
    return t;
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

} // namespace engine
