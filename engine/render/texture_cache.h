#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Folders;

// Loads each picture file once, by its name in the asset folder.
class TextureCache {
public:
    explicit TextureCache(const Folders& folders) : folders_(folders) {}

    // The texture for a picture file; empty when it cannot be loaded, with one log line the first
    // time (the asset folder does not change while the game runs: it is not tried again).
    RefPtr<Texture> load(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    size_t size() const { return textures_.size(); }
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void clear() { textures_.clear(); }

private:
    const Folders& folders_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;
};

} // namespace engine
