#include "engine/platform/headless/egl_context.h"

#include <EGL/eglext.h>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace engine::headless {

namespace {

EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

EglContext::~EglContext()
{
    if (context_ != EGL_NO_CONTEXT) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: Mesa hands back the same one to the next context, and
    // terminating it between test cases costs more than it saves.
}

bool EglContext::create(const GLContextAttrs& attrs, std::string* error)
{
    display_ = surfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY) {
        *error = "EGL has no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless)";
        return false;
    }
    if (!eglInitialize(display_, nullptr, nullptr)) {
        *error = "eglInitialize failed";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *error = "OpenGL ES is not available through EGL";
        return false;
    }
    // The colour, depth and stencil the application asked for live in the framebuffer object;
    // the config only has to be able to render ES 2.
    (void)attrs;
    const EGLint configAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttrs, &config, 1, &count) || count == 0) {
        const EGLint anyAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display_, anyAttrs, &config, 1, &count) || count == 0) {
            *error = "no EGL config renders OpenGL ES 2";
            return false;
        }
    }
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttrs);
    if (context_ == EGL_NO_CONTEXT) {
        *error = "eglCreateContext failed";
        return false;
    }
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        *error = "eglMakeCurrent without a surface failed (EGL_KHR_surfaceless_context)";
        return false;
    }
    return true;
}

} // namespace engine::headless
