/*
 * Keeps an offscreen picture of fixed size and draws it as one textured quad into the window,
 * scaled evenly and centred in an area, with black around it. The init call needs a current GL
 * context and must succeed before present. Drawing and point conversion both take their rectangle
 * from fitted, so a touch lands on the pixel shown under it.
 */
#include "engine/platform/window_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Returns 0 when the source does not compile, with the shader already deleted; otherwise the
// caller owns the shader.
GLuint compile(GLenum kind, const char* source)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The quad's corners serve as texture coordinates too: -1 maps to 0 and 1 to 1, so the picture's
// bottom-left stays bottom-left.
constexpr const char* kVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

constexpr const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_picture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_picture, v_uv); })";

} // namespace

// Names still 0 are skipped, so this also cleans up after an init that failed halfway.
WindowFit::~WindowFit()
{
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

bool WindowFit::init(int w, int h)
{
    // At least 1 each way, since fitted divides by both.
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth and stencil as the window's own buffer has them (the renderer clears both).
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w_, h_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // One packed buffer serves both attachments, as ES 2 has no combined attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Kept for later, so that the bindings are reset before a failure returns.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A present before the first drawn frame shows black, not undefined memory.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted itself.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_ || !complete) return false;
    position_ = glGetAttribLocation(program_, "a_position");
    sampler_ = glGetUniformLocation(program_, "u_picture");
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

WindowFit::Rect WindowFit::fitted(const Rect& area) const
{
    int aw = std::max(1, area.w), ah = std::max(1, area.h);
    // The tighter side decides. An 800 × 600 picture in a 1920 × 1080 area at 0, 0 gets min(2.4,
    // 1.8) = 1.8, so it is 1440 × 1080 at x 240, y 0.
    double scale = std::min(double(aw) / w_, double(ah) / h_);
    Rect r;
    r.w = std::max(1, int(std::lround(w_ * scale)));
    r.h = std::max(1, int(std::lround(h_ * scale)));
    r.x = area.x + (aw - r.w) / 2;
    r.y = area.y + (ah - r.h) / 2;
    return r;
}

Vec2 WindowFit::toFramebuffer(const Rect& area, Vec2 p) const
{
    Rect r = fitted(area);
    // Undoes the fit: in that example (960, 540) gives (400, 300). Points on the bars are not
    // clamped, so x 0 gives about -133.
    return {(p.x - float(r.x)) * float(w_) / float(r.w), (p.y - float(r.y)) * float(h_) / float(r.h)};
}

void WindowFit::present(int dw, int dh, const Rect& area)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Scissoring would cut the clear and the quad, and blending would mix the picture with the
    // black by its alpha. Both stay off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, std::max(1, dw), std::max(1, dh));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Rect r = fitted(area);
    glViewport(r.x, r.y, r.w, r.h);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(sampler_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(GLuint(position_));
    // With a buffer bound, the null pointer means offset 0 in it.
    glVertexAttribPointer(GLuint(position_), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The renderer binds its own framebuffer, viewport, program and buffers for the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport still holds the fitted rectangle, so it is set back to the whole picture.
    glViewport(0, 0, w_, h_);
}

} // namespace engine
