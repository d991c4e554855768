/*
 * Draws a batch of rotated, alpha-blended quads as plain GL triangles, to be timed against the
 * engine. `init` has to succeed first with a GL context current: it links the program, makes the
 * buffer and keeps the texture and screen size that `draw` relies on. Each `draw` turns centres
 * and angles into corners on the CPU, uploads them and issues a single draw call.
 */
#include "reference_renderer.h"

#include <cmath>

namespace bench {

namespace {

// Compile errors aren't checked here: a shader that failed to compile makes the link fail, which
// `init` returns as false.
GLuint shader(GLenum type, const char* src)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

} // namespace

// The texture stays the caller's; only the program and the buffer are deleted, with the GL context
// still current.
ReferenceRenderer::~ReferenceRenderer()
{
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool ReferenceRenderer::init(GLuint texture, int width, int height)
{
    const char* vs = "attribute vec2 p; attribute vec2 t; attribute float a; uniform mat4 m;"
                     "varying vec2 vt; varying float va;"
                     "void main() { vt = t; va = a; gl_Position = m * vec4(p, 0.0, 1.0); }";
    const char* fs = "precision mediump float; uniform sampler2D s; varying vec2 vt; varying float va;"
                     "void main() { gl_FragColor = texture2D(s, vt) * va; }";
    program_ = glCreateProgram();
    glAttachShader(program_, shader(GL_VERTEX_SHADER, vs));
    glAttachShader(program_, shader(GL_FRAGMENT_SHADER, fs));
    // Locations take effect at the next link, so they are bound before it; `draw` relies on 0, 1
    // and 2.
    glBindAttribLocation(program_, 0, "p");
    glBindAttribLocation(program_, 1, "t");
    glBindAttribLocation(program_, 2, "a");
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    projection_ = glGetUniformLocation(program_, "m");
    glGenBuffers(1, &vbo_);
    texture_ = texture;
    width_ = width;
    height_ = height;
    return ok != 0;
}

void ReferenceRenderer::draw(GLuint fbo, const std::vector<float>& xs, const std::vector<float>& ys,
                             const std::vector<float>& angles, float h, unsigned char alpha)
{
    // Six vertices a quad (two triangles), five floats a vertex: position, texture, alpha.
    size_t n = xs.size();
    // 50,000 quads make 1,500,000 floats, 6 MB a frame. The vector keeps its memory, so equal
    // counts don't allocate again.
    vertices_.resize(n * 6 * 5);
    float av = float(alpha) / 255.0f;
    const float corner[6][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0},
                                {-1, 1, 0, 0},  {1, -1, 1, 1}, {1, 1, 1, 0}};
    float* v = vertices_.data();
    for (size_t i = 0; i < n; ++i) {
        // A positive angle turns clockwise with y upwards: at 90 degrees the offset (h, 0) becomes
        // (0, -h).
        float c = std::cos(angles[i]), s = std::sin(angles[i]);
        for (auto& k : corner) {
            float x = k[0] * h, y = k[1] * h;
            *v++ = xs[i] + c * x + s * y;
            *v++ = ys[i] - s * x + c * y;
            *v++ = k[2];
            *v++ = k[3];
            *v++ = av;
        }
    }
    // Target, blending, program and bindings are set on every call, because engine frames run in
    // between and may change them.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The shader multiplies colour and alpha alike by the vertex alpha, so the source counts as
    // premultiplied and its factor is one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // Column by column, maps pixels from the bottom left to -1..1: at width 768, x = 768 gives 2 -
    // 1 = 1.
    const GLfloat m[16] = {2.0f / float(width_), 0, 0, 0, 0, 2.0f / float(height_), 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(projection_, 1, GL_FALSE, m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(n * 6));
    glDisableVertexAttribArray(2);
}

} // namespace bench
