/*
 * Hands out the device's default EGL display, already initialised, and window surfaces made on it;
 * a display that fails to initialise is reported exactly like a missing one.
 */
#include "engine/platform/android/window_system.h"

#include <android/native_window.h>

namespace engine::android {

EGLDisplay openWindowDisplay()
{
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

EGLint windowSurfaceBit() { return EGL_WINDOW_BIT; }

EGLSurface createWindowSurface(EGLDisplay display, EGLConfig config, ANativeWindow* window)
{
    return eglCreateWindowSurface(display, config, window, nullptr);
}

} // namespace engine::android
