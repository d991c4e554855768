/*
 * Replays recorded commands through GL. Setup builds three programs from one shader pair, and one
 * index pattern shared by every draw call; binding a target then gives all three its projection,
 * which sending relies on. A send uploads one span of quads, then walks the commands in order,
 * changing scissor, program, texture, filter and blending only where they differ from what is
 * already set. The texture filters last set are remembered between sends, the rest only within
 * one.
 */
#include "engine/render/draw_sender.h"

#include "engine/base/log.h"

#include <cstddef>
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

// An untinted colour has four equal channels, so multiplying by the one float gives the same pixel
// as multiplying by the whole colour.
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

// The define goes in as a first source string, which GL joins to the shader text; its newline ends
// the directive. A failed compile is logged and gives 0, which link checks before making a
// program.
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

// Fixed locations shared by the three programs let one vertex layout serve whichever program is in
// use.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

GLuint link(const char* name, int shade)
{
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, shade);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, shade);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram.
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

} // namespace

DrawSender::~DrawSender()
{
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool DrawSender::init()
{
    programs_[kTinted].id = link("sprite", kTinted);
    programs_[kOpacityOnly].id = link("sprite opacity", kOpacityOnly);
    programs_[kPlain].id = link("sprite plain", kPlain);
    for (auto& p : programs_) {
        if (!p.id) return false;
        p.projection = glGetUniformLocation(p.id, "u_projection");
        // glUniform1i sets the program in use, so each is made current first; unit 0 is the one
        // send activates.
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "u_texture"), 0);
    }

    constexpr size_t kMaxQuads = DrawRecord::kMaxQuadsPerCommand;
    // Four corners a quad make 16384 × 4 = 65536 vertices, so the last index is 65535, the largest
    // a GLushort holds. Quad 1 gets 4, 5, 6 and 6, 5, 7: two triangles sharing the edge 5–6.
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        GLushort base = GLushort(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = base;
        i[1] = GLushort(base + 1);
        i[2] = GLushort(base + 2);
        i[3] = GLushort(base + 2);
        i[4] = GLushort(base + 1);
        i[5] = GLushort(base + 3);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);
    return true;
}

void DrawSender::bindTarget(GLuint fbo, int w, int h)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    // Orthographic projection, pixels with the origin at the bottom-left corner.
    const GLfloat m[16] = {2.0f / float(w), 0, 0, 0, 0, 2.0f / float(h), 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    // Uniforms belong to a program, so each needs the matrix. With w = 800, x = 0 lands at −1, 400
    // at 0 and 800 at 1.
    for (auto& p : programs_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, m);
    }
}

// Works on whichever texture is bound, so send binds the command's texture first. The filter is
// part of the texture object and lasts from send to send, which is why a match in the map can skip
// the GL calls.
void DrawSender::filter(const DrawCommand& c)
{
    auto known = nearest_.find(c.textureSerial);
    if (known != nearest_.end() && known->second == c.pixelExact) return;
    // Textures come and go: past some thousands, every filter counts as unknown again.
    if (nearest_.size() > 4096) nearest_.clear();
    GLint f = c.pixelExact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    nearest_[c.textureSerial] = c.pixelExact;
}

PixelBox DrawSender::send(const std::vector<DrawCommand>& commands, const std::vector<Quad>& quads,
                          const std::vector<PixelBox>& boxes, int w, int h, SendCounts& counts)
{
    PixelBox target{0, 0, w, h}, touched;
    // Only the quads of commands that are sent go up, in one upload; each draw call starts at its
    // own offset in it.
    size_t lo = quads.size(), hi = 0;
    // Finds the span from the first to the last quad sent. With commands at 0, 10 and 30 holding
    // 10, 20 and 5 quads and the first box empty, lo is 10 and hi 35. Quads of a skipped command
    // between two sent ones go up as well, which keeps each offset a plain subtraction.
    for (size_t k = 0; k < commands.size(); ++k)
        if (!commands[k].isClear && commands[k].count > 0 && !boxes[k].empty()) {
            lo = std::min(lo, size_t(commands[k].first));
            hi = std::max(hi, size_t(commands[k].first) + commands[k].count);
        }
    if (lo < hi) {
        size_t bytes = (hi - lo) * sizeof(Quad);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), quads.data() + lo, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        glActiveTexture(GL_TEXTURE0);
        counts.bytes += bytes;
    }
    // These begin as unset, so the first quads sent set their own program, texture and blending
    // whatever GL held before.
    GLuint program = 0, texture = 0;
    int blending = -1;
    bool blendSet = false, scissorOn = false;
    BlendFunc blend;
    PixelBox scissor;
    for (size_t k = 0; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        const PixelBox& box = boxes[k];
        if (box.empty()) continue;
        // The scissor holds each command to the pixels it can change that stay visible.
        bool clip = !box.contains(target);
        if (clip != scissorOn) {
            scissorOn = clip;
            if (clip) glEnable(GL_SCISSOR_TEST);
            else glDisable(GL_SCISSOR_TEST);
        }
        // The rectangle outlasts disabling the test, so a return to the same box only enables it
        // again.
        if (clip && !(box == scissor)) {
            scissor = box;
            glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        }
        if (c.isClear) {
            // glClear obeys the scissor and ignores blending, so the colour replaces what is in
            // the box and nothing outside it.
            glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            touched = touched.merged(box.intersection(target));
            continue;
        }
        GLuint p = programs_[c.shade].id;
        if (p != program) glUseProgram(program = p);
        if (c.texture != texture) glBindTexture(GL_TEXTURE_2D, texture = c.texture);
        filter(c);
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
        // Indices start at 0 in every command, so the attribute pointers move to its first quad
        // instead. That lets 16-bit indices serve records of more than 16384 quads. In the example
        // above, quad 30 sits at (30 − 10) × sizeof(Quad).
        size_t base = (size_t(c.first) - lo) * sizeof(Quad);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(base + offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(c.count * 6), GL_UNSIGNED_SHORT, nullptr);
        // Area is summed quad by quad, so overlapping quads count twice, while touched merges them
        // into one box.
        for (uint32_t i = 0; i < c.count; ++i) {
            QuadBounds one;
            one.add(quads[c.first + i]);
            PixelBox filled = one.box().intersection(box);
            counts.filled += filled.area();
            touched = touched.merged(filled);
        }
        ++counts.drawCalls;
        counts.quads += int(c.count);
    }
    // The next send assumes scissoring is off when it starts; blending is left on whatever the
    // last command used.
    if (scissorOn) glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    return touched;
}

} // namespace engine
