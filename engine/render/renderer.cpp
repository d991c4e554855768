#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// For batches whose quads are all untinted (premultiplied white: r = g = b = a), one varying
// instead of four: on a software rasteriser every varying costs per pixel.
const char* kOpacityVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying float v_alpha;
void main() {
    v_texCoord = a_texCoord;
    v_alpha = a_color.a;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* kOpacityFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying float v_alpha;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_alpha;
}
)";

GLuint compile(GLenum type, const char* source)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        logFailure("compile shader", type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

GLuint link(const char* name, const char* vertex, const char* fragment)
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logFailure("link shader", name, "the program did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool untinted(const Vertex& v) { return v.r == v.a && v.g == v.a && v.b == v.a; }

bool tintedQuad(const Quad& q) { return !untinted(q.bl) || !untinted(q.br) || !untinted(q.tl) || !untinted(q.tr); }

bool opaqueQuad(const Quad& q) { return (q.bl.a & q.br.a & q.tl.a & q.tr.a) == 255; }

// With a source alpha of one, these blend functions give the source itself.
bool coversBelow(BlendFunc b)
{
    return (b.src == GL_ONE || b.src == GL_SRC_ALPHA) && (b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ZERO);
}

} // namespace

bool Renderer::Command::operator==(const Command& o) const
{
    return isClear == o.isClear && color == o.color && textureSerial == o.textureSerial && blend == o.blend &&
           opaque == o.opaque && tinted == o.tinted && first == o.first && count == o.count;
}

Renderer::~Renderer()
{
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool Renderer::init()
{
    programs_[kTinted].id = link("sprite", kVertexShader, kFragmentShader);
    programs_[kOpacityOnly].id = link("sprite opacity", kOpacityVertexShader, kOpacityFragmentShader);
    for (auto& p : programs_) {
        if (!p.id) return false;
        p.projection = glGetUniformLocation(p.id, "u_projection");
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "u_texture"), 0);
    }

    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        GLushort base = GLushort(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = base; i[1] = GLushort(base + 1); i[2] = GLushort(base + 2);
        i[3] = GLushort(base + 2); i[4] = GLushort(base + 1); i[5] = GLushort(base + 3);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);

    Image white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = Texture::fromImage(white, "");
    quads_.reserve(1024);
    glEnable(GL_BLEND);
    return white_ != nullptr;
}

void Renderer::setShortcuts(Shortcuts s)
{
    shortcuts_ = s;
    lastValid_ = false;
}

void Renderer::applyTarget(const Target& t)
{
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.w, t.h);
    // Orthographic projection, pixels with the origin at the bottom-left corner.
    const GLfloat m[16] = {2.0f / float(t.w), 0, 0, 0, 0, 2.0f / float(t.h), 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    for (auto& p : programs_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, m);
    }
}

void Renderer::beginFrame(GLuint fbo, int w, int h)
{
    quads_.clear();
    commands_.clear();
    screen_ = {fbo, w, h};
    targets_.clear();
    targets_.push_back(screen_);
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    bytesUploaded_ = 0;
    recordingFrame_ = shortcuts_.skipUnchanged;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    applyTarget(targets_.back());
}

void Renderer::endFrame()
{
    long screenPixels = long(screen_.w) * long(screen_.h);
    if (!recordingFrame_) {
        submit();
        drewLastFrame_ = true;
        pixelsDrawn_ = screenPixels;
        return;
    }
    recordingFrame_ = false;
    int box[4] = {0, 0, screen_.w, screen_.h};
    bool partial = lastValid_ && screen_ == lastScreen_ && changedArea(box);
    drewLastFrame_ = !partial || (box[2] > 0 && box[3] > 0);
    pixelsDrawn_ = drewLastFrame_ ? long(box[2]) * long(box[3]) : 0;
    if (drewLastFrame_ && partial && (!shortcuts_.redrawChangedOnly || screen_.fbo == 0)) {
        box[0] = box[1] = 0;
        box[2] = screen_.w;
        box[3] = screen_.h;
        pixelsDrawn_ = screenPixels;
    }
    if (drewLastFrame_) {
        // Everything is drawn again inside the box, so each pixel there comes out as a whole redraw's.
        bool scissor = pixelsDrawn_ < screenPixels;
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box[0], box[1], box[2], box[3]);
        }
        send();
        if (scissor) glDisable(GL_SCISSOR_TEST);
    }
    // The frame just recorded is the reference for the next.
    std::swap(quads_, lastQuads_);
    std::swap(commands_, lastCommands_);
    quads_.clear();
    commands_.clear();
    lastScreen_ = screen_;
    lastValid_ = true;
}

bool Renderer::changedArea(int box[4]) const
{
    if (!(commands_ == lastCommands_) || quads_.size() != lastQuads_.size()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto cover = [&](const Quad& q) {
        for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            x0 = std::min(x0, v->x);
            y0 = std::min(y0, v->y);
            x1 = std::max(x1, v->x);
            y1 = std::max(y1, v->y);
        }
    };
    for (size_t i = 0; i < quads_.size(); ++i) {
        if (std::memcmp(&quads_[i], &lastQuads_[i], sizeof(Quad)) == 0) continue;
        cover(quads_[i]);
        cover(lastQuads_[i]);
    }
    if (x0 > x1) {
        box[2] = box[3] = 0;
        return true;
    }
    // Whole pixels around both, and one more for the rasteriser's rounding.
    auto clampTo = [](float v, int hi) { return int(std::clamp(v, 0.0f, float(hi))); };
    int bx0 = clampTo(std::floor(x0) - 1, screen_.w), by0 = clampTo(std::floor(y0) - 1, screen_.h);
    int bx1 = clampTo(std::ceil(x1) + 1, screen_.w), by1 = clampTo(std::ceil(y1) + 1, screen_.h);
    box[0] = bx0;
    box[1] = by0;
    box[2] = bx1 - bx0;
    box[3] = by1 - by0;
    return true;
}

void Renderer::stopRecordingFrame()
{
    recordingFrame_ = false;
    lastValid_ = false;
}

void Renderer::pushTarget(GLuint fbo, int w, int h)
{
    // Drawing into a texture changes what a recorded frame would show.
    stopRecordingFrame();
    submit();
    // Outside a frame (a touch handler painting into a target) the screen is implied below.
    if (targets_.empty()) targets_.push_back(screen_);
    targets_.push_back({fbo, w, h});
    applyTarget(targets_.back());
}

void Renderer::popTarget()
{
    submit();
    if (!targets_.empty()) targets_.pop_back();
    applyTarget(targets_.empty() ? screen_ : targets_.back());
}

Size Renderer::currentTargetSize() const
{
    const Target& t = targets_.empty() ? screen_ : targets_.back();
    return {float(t.w), float(t.h)};
}

void Renderer::clear(Color4F c)
{
    Command cmd;
    cmd.isClear = true;
    cmd.color = c;
    commands_.push_back(cmd);
}

void Renderer::drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend)
{
    if (count == 0) return;
    if (!texture) texture = white_.get();
    bool opaque = shortcuts_.opaque && texture->opaque() && coversBelow(blend);
    for (size_t i = 0; i < count && opaque; ++i) opaque = opaqueQuad(quads[i]);
    while (count > 0) {
        Command* open = commands_.empty() ? nullptr : &commands_.back();
        if (!open || open->isClear || open->textureSerial != texture->serial() || !(open->blend == blend) ||
            open->opaque != opaque || open->count == kMaxQuadsPerBatch) {
            Command cmd;
            cmd.texture = texture->id();
            cmd.textureSerial = texture->serial();
            cmd.blend = blend;
            cmd.opaque = opaque;
            cmd.first = uint32_t(quads_.size());
            commands_.push_back(cmd);
            open = &commands_.back();
        }
        size_t n = std::min(count, kMaxQuadsPerBatch - open->count);
        for (size_t i = 0; i < n && !open->tinted; ++i) open->tinted = tintedQuad(quads[i]);
        quads_.insert(quads_.end(), quads, quads + n);
        open->count += uint32_t(n);
        quads += n;
        count -= n;
    }
}

void Renderer::flush()
{
    stopRecordingFrame();
    submit();
}

void Renderer::submit()
{
    send();
    quads_.clear();
    commands_.clear();
}

void Renderer::send()
{
    if (commands_.empty()) return;
    if (!quads_.empty()) {
        // The whole record in one upload; each draw call starts at its own offset in it.
        size_t bytes = quads_.size() * sizeof(Quad);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), quads_.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        glActiveTexture(GL_TEXTURE0);
        bytesUploaded_ += bytes;
    }
    GLuint program = 0, texture = 0;
    int blending = -1;
    bool blendSet = false;
    BlendFunc blend;
    for (const Command& c : commands_) {
        if (c.isClear) {
            glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            continue;
        }
        GLuint p = programs_[c.tinted ? kTinted : kOpacityOnly].id;
        if (p != program) glUseProgram(program = p);
        if (c.texture != texture) glBindTexture(GL_TEXTURE_2D, texture = c.texture);
        if (int(!c.opaque) != blending) {
            blending = !c.opaque;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        if (!c.opaque && (!blendSet || !(c.blend == blend))) {
            blend = c.blend;
            blendSet = true;
            glBlendFunc(blend.src, blend.dst);
        }
        size_t base = size_t(c.first) * sizeof(Quad);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(base + offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(c.count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        quadsDrawn_ += int(c.count);
    }
    glEnable(GL_BLEND);
}

} // namespace engine
