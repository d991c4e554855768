#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>

namespace engine {

namespace {

// One pair of shaders in three programs, by what a batch's quads need: SHADE 2 multiplies the
// texture by a tint (four varyings), 1 by an opacity alone (untinted, premultiplied white: r = g =
// b = a), 0 by nothing. On a software rasteriser every varying costs per pixel.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
#if SHADE == 2
varying vec4 v_color;
#elif SHADE == 1
varying float v_alpha;
#endif
void main() {
    v_texCoord = a_texCoord;
#if SHADE == 2
    v_color = a_color;
#elif SHADE == 1
    v_alpha = a_color.a;
#endif
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
#if SHADE == 2
varying vec4 v_color;
#elif SHADE == 1
varying float v_alpha;
#endif
void main() {
#if SHADE == 2
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
#elif SHADE == 1
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_alpha;
#else
    gl_FragColor = texture2D(u_texture, v_texCoord);
#endif
}
)";

GLuint compile(GLenum type, const char* source, int shade)
{
    GLuint s = glCreateShader(type);
    std::string define = "#define SHADE " + std::to_string(shade) + "\n";
    const char* parts[] = {define.c_str(), source};
    glShaderSource(s, 2, parts, nullptr);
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

GLuint link(const char* name, int shade)
{
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, shade);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, shade);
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

// The simplest program that gives this quad's pixels (programs are ordered by what they do).
uint8_t shadeOf(const Quad& q) { return tintedQuad(q) ? 2 : opaqueQuad(q) ? 0 : 1; }

// With a source alpha of one, these blend functions give the source itself.
bool coversBelow(BlendFunc b)
{
    return (b.src == GL_ONE || b.src == GL_SRC_ALPHA) && (b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ZERO);
}

bool axisAligned(const Quad& q) { return q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.x == q.tl.x && q.br.x == q.tr.x; }

// The pixels an opaque quad is sure to cover.
PixelBox coveredBy(const Quad& q)
{
    return PixelBox::inside(std::min(q.bl.x, q.br.x), std::min(q.bl.y, q.tl.y), std::max(q.bl.x, q.br.x), std::max(q.bl.y, q.tl.y));
}

constexpr size_t kMaxOccluders = 4;
// Opaque quads smaller than this hide too little to be worth the bookkeeping.
constexpr long kSmallestOccluder = 64 * 64;

} // namespace

void Renderer::Bounds::add(float x, float y)
{
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

void Renderer::Bounds::add(const Quad& q)
{
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) add(v->x, v->y);
}

PixelBox Renderer::Bounds::box() const { return x0 > x1 ? PixelBox{} : PixelBox::around(x0, y0, x1, y1); }

bool Renderer::Command::sameStepAs(const Command& o) const
{
    return isClear == o.isClear && color == o.color && textureSerial == o.textureSerial && blend == o.blend &&
           opaque == o.opaque && shade == o.shade;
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
    programs_[kTinted].id = link("sprite", kTinted);
    programs_[kOpacityOnly].id = link("sprite opacity", kOpacityOnly);
    programs_[kPlain].id = link("sprite plain", kPlain);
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
    pixelsFilled_ = 0;
    recordingFrame_ = shortcuts_.skipUnchanged;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    applyTarget(targets_.back());
}

void Renderer::endFrame()
{
    PixelBox whole{0, 0, screen_.w, screen_.h};
    if (!recordingFrame_) {
        submit();
        painted_.clear();
        drewLastFrame_ = true;
        pixelsDrawn_ = whole.area();
        return;
    }
    recordingFrame_ = false;
    PixelBox box = whole;
    bool partial = lastValid_ && screen_ == lastScreen_ && changedArea(box);
    painted_.clear();
    box = box.intersection(whole);
    drewLastFrame_ = !partial || !box.empty();
    // A window's buffers do not keep their pixels across a swap: there it is all or nothing.
    if (!partial || !shortcuts_.redrawChangedOnly || screen_.fbo == 0) box = whole;
    pixelsDrawn_ = drewLastFrame_ ? box.area() : 0;
    // Everything is drawn again inside the box, so each pixel there comes out as a whole redraw's.
    if (drewLastFrame_) send(box);
    // The frame just recorded is the reference for the next.
    std::swap(quads_, lastQuads_);
    std::swap(commands_, lastCommands_);
    quads_.clear();
    commands_.clear();
    lastScreen_ = screen_;
    lastValid_ = true;
}

bool Renderer::changedArea(PixelBox& box) const
{
    // Commands are paired from the front and from the back while they are the same steps; what
    // is left between on either side counts as changed wherever its quads lie. Outside the box,
    // every pixel is then made by the same quads in the same order as in the last frame.
    size_t n = commands_.size(), m = lastCommands_.size();
    if (n == 0 || m == 0) return false;
    auto paired = [](const Command& a, const Command& b) { return a.sameStepAs(b) && a.count == b.count; };
    size_t front = 0;
    while (front < n && front < m && paired(commands_[front], lastCommands_[front])) ++front;
    size_t back = 0;
    while (back < n - front && back < m - front && paired(commands_[n - 1 - back], lastCommands_[m - 1 - back])) ++back;
    // A clear left unpaired changes every pixel.
    for (size_t k = front; k < n - back; ++k)
        if (commands_[k].isClear) return false;
    for (size_t k = front; k < m - back; ++k)
        if (lastCommands_[k].isClear) return false;
    Bounds changed;
    // Where unchanged quads show texels drawn into since.
    PixelBox repainted;
    auto compare = [&](const Command& now, const Command& then) {
        // A sprite's reach moves with it: where it differs, so may every pixel of its quads.
        bool moved = !(now.reach == then.reach);
        size_t p = paintedIndex(now.textureSerial);
        for (uint32_t i = 0; i < now.count; ++i) {
            const Quad &a = quads_[now.first + i], &b = lastQuads_[then.first + i];
            if (!moved && std::memcmp(&a, &b, sizeof(Quad)) == 0) {
                if (p < painted_.size()) repainted = repainted.merged(paintedPart(a, painted_[p]));
                continue;
            }
            changed.add(a);
            changed.add(b);
        }
    };
    for (size_t k = 0; k < front; ++k) compare(commands_[k], lastCommands_[k]);
    for (size_t k = 0; k < back; ++k) compare(commands_[n - 1 - k], lastCommands_[m - 1 - k]);
    auto all = [&changed](const std::vector<Quad>& quads, const Command& c) {
        for (uint32_t i = 0; i < c.count; ++i) changed.add(quads[c.first + i]);
    };
    for (size_t k = front; k < n - back; ++k) all(quads_, commands_[k]);
    for (size_t k = front; k < m - back; ++k) all(lastQuads_, lastCommands_[k]);
    box = changed.box().merged(repainted);
    return true;
}

size_t Renderer::paintedIndex(uint64_t texture) const
{
    size_t i = 0;
    while (i < painted_.size() && painted_[i].texture != texture) ++i;
    return i;
}

PixelBox Renderer::paintedPart(const Quad& q, const Painted& p)
{
    Bounds whole;
    whole.add(q);
    // The picture lies on the quad by one affine map when the quad is a parallelogram in both
    // position and texture coordinates (a sprite's is); otherwise the whole quad may show them.
    constexpr float kSlack = 1.0f / 64;
    float ex = q.br.x - q.bl.x, ey = q.br.y - q.bl.y, fx = q.tl.x - q.bl.x, fy = q.tl.y - q.bl.y;
    float a = q.br.u - q.bl.u, b = q.br.v - q.bl.v, c = q.tl.u - q.bl.u, d = q.tl.v - q.bl.v;
    float det = a * d - b * c;
    float su = kSlack / float(p.w), sv = kSlack / float(p.h);
    bool affine = std::fabs(det) > su * sv && std::fabs(q.tr.x - (q.br.x + fx)) < kSlack &&
                  std::fabs(q.tr.y - (q.br.y + fy)) < kSlack && std::fabs(q.tr.u - (q.br.u + c)) < su &&
                  std::fabs(q.tr.v - (q.br.v + d)) < sv;
    if (!affine) return whole.box();
    // Linear filtering reaches half a texel beyond the painted ones: one texel more on each side.
    float u0 = float(p.texels.x0 - 1) / float(p.w), u1 = float(p.texels.x1 + 1) / float(p.w);
    float v0 = float(p.texels.y0 - 1) / float(p.h), v1 = float(p.texels.y1 + 1) / float(p.h);
    // Clamped to the edge, the texture shows its edge texels on beyond it, as far as the quad goes.
    auto beyondEdges = [](float& lo, float& hi, int first, int end, int size, std::initializer_list<float> quad) {
        if (first <= 0) lo = std::min(lo, std::min(quad));
        if (end >= size) hi = std::max(hi, std::max(quad));
    };
    beyondEdges(u0, u1, p.texels.x0, p.texels.x1, p.w, {q.bl.u, q.br.u, q.tl.u, q.tr.u});
    beyondEdges(v0, v1, p.texels.y0, p.texels.y1, p.h, {q.bl.v, q.br.v, q.tl.v, q.tr.v});
    Bounds part;
    for (float u : {u0, u1})
        for (float v : {v0, v1}) {
            // The corner of the painted texels in the quad's own coordinates (s along bl→br, t
            // along bl→tl), then on screen.
            float du = u - q.bl.u, dv = v - q.bl.v;
            float s = (du * d - dv * c) / det, t = (dv * a - du * b) / det;
            part.add(q.bl.x + s * ex + t * fx, q.bl.y + s * ey + t * fy);
        }
    return part.box().intersection(whole.box());
}

void Renderer::stopRecordingFrame()
{
    recordingFrame_ = false;
    lastValid_ = false;
}

void Renderer::pushTarget(const Framebuffer& fb)
{
    // Drawing into a texture changes what the last frame shows only where that frame shows the
    // texels drawn (painted_, for changedArea). Screen drawing recorded before it would be sent
    // after it, seeing the new texels: then the frame is drawn as it goes and whole.
    bool screenRecorded = targets_.size() <= 1 && !commands_.empty();
    if (screenRecorded || !fb.texture()) stopRecordingFrame();
    submit();
    // Outside a frame (a touch handler painting into a target) the screen is implied below.
    if (targets_.empty()) targets_.push_back(screen_);
    targets_.push_back({fb.id(), fb.width(), fb.height(), fb.texture() ? fb.texture()->serial() : 0});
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

void Renderer::drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend, const PixelBox* reach)
{
    PixelBox within = reach ? *reach : PixelBox::everything();
    if (count == 0) return;
    if (!texture) texture = white_.get();
    bool opaque = shortcuts_.opaque && texture->opaque() && coversBelow(blend);
    for (size_t i = 0; i < count && opaque; ++i) opaque = opaqueQuad(quads[i]);
    while (count > 0) {
        Command* open = commands_.empty() ? nullptr : &commands_.back();
        if (!open || open->isClear || open->textureSerial != texture->serial() || !(open->blend == blend) ||
            open->opaque != opaque || !(open->reach == within) || open->count == kMaxQuadsPerBatch) {
            Command cmd;
            cmd.texture = texture->id();
            cmd.textureSerial = texture->serial();
            cmd.blend = blend;
            cmd.opaque = opaque;
            cmd.reach = within;
            cmd.first = uint32_t(quads_.size());
            commands_.push_back(cmd);
            open = &commands_.back();
        }
        size_t n = std::min(count, kMaxQuadsPerBatch - open->count);
        for (size_t i = 0; i < n && open->shade < kTinted; ++i) open->shade = std::max(open->shade, shadeOf(quads[i]));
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
    send(PixelBox::everything());
    quads_.clear();
    commands_.clear();
}

void Renderer::placeCommands(const PixelBox& limit)
{
    // Walking back from the last command, each opaque quad hides what earlier commands would
    // draw under it: their boxes shrink, or vanish, by what later opaque quads cover.
    boxes_.assign(commands_.size(), limit);
    occluders_.clear();
    for (size_t k = commands_.size(); k-- > 0;) {
        const Command& c = commands_[k];
        if (c.isClear) continue;
        PixelBox b = limit.intersection(c.reach);
        if (!occluders_.empty() && !b.empty()) {
            Bounds bounds;
            for (uint32_t i = 0; i < c.count; ++i) bounds.add(quads_[c.first + i]);
            b = b.intersection(bounds.box());
            for (int pass = 0; pass < 2; ++pass)
                for (const PixelBox& o : occluders_) b = b.minus(o);
        }
        boxes_[k] = b;
        if (!c.opaque || c.count > 16) continue;
        for (uint32_t i = 0; i < c.count; ++i) {
            const Quad& q = quads_[c.first + i];
            PixelBox covered = coveredBy(q);
            if (!axisAligned(q) || covered.area() < kSmallestOccluder) continue;
            if (occluders_.size() < kMaxOccluders) {
                occluders_.push_back(covered);
                continue;
            }
            auto smallest = std::min_element(occluders_.begin(), occluders_.end(),
                                             [](const PixelBox& x, const PixelBox& y) { return x.area() < y.area(); });
            if (smallest->area() < covered.area()) *smallest = covered;
        }
    }
}

void Renderer::send(const PixelBox& limit)
{
    if (commands_.empty()) return;
    const Target& t = targets_.empty() ? screen_ : targets_.back();
    PixelBox target{0, 0, t.w, t.h};
    placeCommands(limit.intersection(target));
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
    bool blendSet = false, scissorOn = false;
    BlendFunc blend;
    PixelBox scissor, touched;
    for (size_t k = 0; k < commands_.size(); ++k) {
        const Command& c = commands_[k];
        const PixelBox& box = boxes_[k];
        if (box.empty()) continue;
        // The scissor holds each command to the pixels it can change that stay visible.
        bool clip = !box.contains(target);
        if (clip != scissorOn) {
            scissorOn = clip;
            if (clip) glEnable(GL_SCISSOR_TEST);
            else glDisable(GL_SCISSOR_TEST);
        }
        if (clip && !(box == scissor)) {
            scissor = box;
            glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        }
        if (c.isClear) {
            glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            touched = touched.merged(box);
            continue;
        }
        GLuint p = programs_[c.shade].id;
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
        for (uint32_t i = 0; i < c.count; ++i) {
            Bounds one;
            one.add(quads_[c.first + i]);
            PixelBox filled = one.box().intersection(box);
            pixelsFilled_ += filled.area();
            touched = touched.merged(filled);
        }
        ++drawCalls_;
        quadsDrawn_ += int(c.count);
    }
    if (scissorOn) glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    if (t.texture && !touched.empty()) {
        size_t p = paintedIndex(t.texture);
        if (p < painted_.size()) painted_[p].texels = painted_[p].texels.merged(touched);
        else painted_.push_back({t.texture, t.w, t.h, touched});
    }
}

} // namespace engine
