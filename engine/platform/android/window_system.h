#pragma once

#include <EGL/egl.h>

struct ANativeWindow;

// Where EGL's window surfaces come from: the system's EGL on a device (system/), a stand-in in the
// JVM tests, which have no window system. Everything else of the platform is the same code.
namespace engine::android {

// The display window surfaces are made on, initialised; EGL_NO_DISPLAY when there is none.
EGLDisplay openWindowDisplay();
// The EGL_SURFACE_TYPE bit the display's window surfaces need in their config.
EGLint windowSurfaceBit();
// A surface showing frames in `window`; EGL_NO_SURFACE on failure (eglGetError tells why).
EGLSurface createWindowSurface(EGLDisplay display, EGLConfig config, ANativeWindow* window);

} // namespace engine::android
