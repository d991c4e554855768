#pragma once

#include "engine/runner/application.h"

#include <EGL/egl.h>

#include <string>

namespace engine::headless {

// A GLES2 context on Mesa's surfaceless EGL platform: no window, no display server. Frames go
// into a framebuffer object the caller makes.
class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current; false and a reason on failure.
    bool create(const GLContextAttrs& attrs, std::string* error);

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

} // namespace engine::headless
