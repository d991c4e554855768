#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"

#include <cstdint>
#include <string>

namespace engine {

// A GL texture with premultiplied alpha. The name is the picture's file name, or empty.
class Texture : public Ref {
public:
    ~Texture() override;

    // Uploads the image, premultiplying it first; empty on failure.
    static RefPtr<Texture> fromImage(Image image, const std::string& name = {});
    // The CPU half of fromImage, safe on any thread: the coverage found and the image premultiplied.
    struct Prepared {
        Image image;
        Image::Coverage coverage;
    };
    static Prepared prepare(Image image);
    // The GL half: uploads a prepared image.
    static RefPtr<Texture> fromPrepared(Prepared prepared, const std::string& name = {});
    // The GL half in parts: the texture of a prepared image made without its pixels, which
    // uploadRows then sends a band of rows at a time; empty on failure.
    static RefPtr<Texture> withoutPixels(const Prepared& prepared, const std::string& name = {});
    // Sends `count` rows of the image from `first` (counted from the top); the image is the one
    // the texture was made for.
    void uploadRows(const Image& image, int first, int count);
    // An uninitialised RGBA texture of w × h, for render targets.
    static RefPtr<Texture> blank(int w, int h);

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    // The picture's size where it is laid out: its pixel size, or for a picture of a set made at
    // another scale, the size of its 1x picture (the texels then sample that rectangle).
    Size contentSize() const { return content_.width > 0 ? content_ : size(); }
    void setContentSize(Size s) { content_ = s; }
    const std::string& name() const { return name_; }
    // True when every pixel is fully opaque: such a picture can be drawn without blending.
    bool opaque() const { return opaque_; }
    // For a render target's texture whose owner makes every texel opaque (each drawing into it
    // starts from an opaque clear): it can then be drawn without blending.
    void setOpaque(bool o) { opaque_ = o; }
    // The part that can show, in texture pixels from the top-left corner: the pixels with any
    // alpha, widened by one pixel for linear filtering. Empty for a fully transparent picture;
    // the whole texture for render targets.
    const Rect& visibleRect() const { return visible_; }
    // Unique for the life of the process: a GL name can be reused by a later texture, this cannot.
    uint64_t serial() const { return serial_; }

private:
    Texture() = default;
    // The texture of a prepared image, with its pixels or without them.
    static RefPtr<Texture> made(const Prepared& prepared, const std::string& name, bool withPixels);
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool opaque_ = false;
    Rect visible_;
    Size content_;
    uint64_t serial_ = 0;
};

} // namespace engine
