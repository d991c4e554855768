#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/render/image.h"

#include <cstddef>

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

} // namespace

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
    pending_.reserve(1024);
    glEnable(GL_BLEND);
    return white_ != nullptr;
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
    pending_.clear();
    screen_ = {fbo, w, h};
    targets_.clear();
    targets_.push_back(screen_);
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    applyTarget(targets_.back());
}

void Renderer::pushTarget(GLuint fbo, int w, int h)
{
    flush();
    // Outside a frame (a touch handler painting into a target) the screen is implied below.
    if (targets_.empty()) targets_.push_back(screen_);
    targets_.push_back({fbo, w, h});
    applyTarget(targets_.back());
}

void Renderer::popTarget()
{
    flush();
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
    flush();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend)
{
    if (count == 0) return;
    GLuint tex = texture ? texture->id() : white_->id();
    if (!pending_.empty() && (tex != batchTexture_ || !(blend == batchBlend_))) flush();
    if (pending_.empty()) batchTinted_ = false;
    batchTexture_ = tex;
    batchBlend_ = blend;
    while (count > 0) {
        size_t room = kMaxQuadsPerBatch - pending_.size();
        size_t n = count < room ? count : room;
        for (size_t i = 0; i < n && !batchTinted_; ++i)
            batchTinted_ = !untinted(quads[i].bl) || !untinted(quads[i].br) || !untinted(quads[i].tl) || !untinted(quads[i].tr);
        pending_.insert(pending_.end(), quads, quads + n);
        quads += n;
        count -= n;
        if (pending_.size() == kMaxQuadsPerBatch) flush();
    }
}

void Renderer::flush()
{
    if (pending_.empty()) return;
    glUseProgram(programs_[batchTinted_ ? kTinted : kOpacityOnly].id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBlendFunc(batchBlend_.src, batchBlend_.dst);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pending_.size() * sizeof(Quad)), pending_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glDrawElements(GL_TRIANGLES, GLsizei(pending_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    quadsDrawn_ += int(pending_.size());
    pending_.clear();
}

} // namespace engine
