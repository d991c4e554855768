// The device's window system for the JVM tests: a "native window" is the size of the test's
// android.view.Surface (its stand-in), and its EGL surface a pbuffer of that size on Mesa's surfaceless
// display, so frames are real pixels that the test reads back.
#include "engine/platform/android/window_system.h"

#include <android/native_window_jni.h>

#include <EGL/eglext.h>

#include <atomic>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

struct ANativeWindow {
    int width;
    int height;
    std::atomic<int> references;
};

namespace {
// Windows made and not yet released: the test checks that the platform gives back every one.
std::atomic<int> liveWindows{0};
} // namespace

extern "C" {

ANativeWindow* ANativeWindow_fromSurface(JNIEnv* env, jobject surface)
{
    jclass cls = env->GetObjectClass(surface);
    jfieldID w = env->GetFieldID(cls, "width", "I");
    jfieldID h = env->GetFieldID(cls, "height", "I");
    env->DeleteLocalRef(cls);
    if (!w || !h) {
        env->ExceptionClear();
        return nullptr;
    }
    ++liveWindows;
    return new ANativeWindow{env->GetIntField(surface, w), env->GetIntField(surface, h), 1};
}

void ANativeWindow_acquire(ANativeWindow* window) { ++window->references; }

void ANativeWindow_release(ANativeWindow* window)
{
    if (--window->references == 0) {
        --liveWindows;
        delete window;
    }
}

int ANativeWindow_getWidth(ANativeWindow* window) { return window->width; }

int ANativeWindow_getHeight(ANativeWindow* window) { return window->height; }

// For the probe: windows not yet released.
int glimmerlyTestLiveWindows() { return liveWindows; }

} // extern "C"

namespace engine::android {

EGLDisplay openWindowDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

EGLint windowSurfaceBit() { return EGL_PBUFFER_BIT; }

EGLSurface createWindowSurface(EGLDisplay display, EGLConfig config, ANativeWindow* window)
{
    const EGLint size[] = {EGL_WIDTH, window->width, EGL_HEIGHT, window->height, EGL_NONE};
    return eglCreatePbufferSurface(display, config, size);
}

} // namespace engine::android
