/* Stands in for Android's libEGL.so over Mesa's (libEGL.so.1, loaded after this library so these
   definitions win): the default display is Mesa's surfaceless one, and a window surface is a
   pbuffer of the window's size, so frames are real pixels the harness reads back. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>

typedef void *EGLDisplay;
typedef void *EGLConfig;
typedef void *EGLSurface;
typedef int32_t EGLint;
typedef unsigned EGLBoolean;

#define EGL_SURFACE_TYPE 0x3033
#define EGL_WINDOW_BIT 0x0004
#define EGL_PBUFFER_BIT 0x0001
#define EGL_WIDTH 0x3057
#define EGL_HEIGHT 0x3056
#define EGL_NONE 0x3038
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD

struct ANativeWindow {
    int width;
    int height;
};

static void *real(const char *name) { return dlsym(RTLD_NEXT, name); }

EGLDisplay eglGetDisplay(void *native) {
    EGLDisplay (*get_platform)(unsigned, void *, const intptr_t *) =
        (EGLDisplay (*)(unsigned, void *, const intptr_t *))((void *(*)(const char *))real("eglGetProcAddress"))(
            "eglGetPlatformDisplayEXT");
    return get_platform ? get_platform(EGL_PLATFORM_SURFACELESS_MESA, native, 0) : 0;
}

EGLBoolean eglChooseConfig(EGLDisplay display, const EGLint *attributes, EGLConfig *configs, EGLint size,
                           EGLint *count) {
    EGLint copy[64];
    int n = 0;
    for (; attributes && attributes[n] != EGL_NONE && n < 62; n += 2) {
        copy[n] = attributes[n];
        copy[n + 1] = attributes[n + 1];
        if (copy[n] == EGL_SURFACE_TYPE && (copy[n + 1] & EGL_WINDOW_BIT))
            copy[n + 1] = (copy[n + 1] & ~EGL_WINDOW_BIT) | EGL_PBUFFER_BIT;
    }
    copy[n] = EGL_NONE;
    EGLBoolean (*choose)(EGLDisplay, const EGLint *, EGLConfig *, EGLint, EGLint *) =
        (EGLBoolean (*)(EGLDisplay, const EGLint *, EGLConfig *, EGLint, EGLint *))real("eglChooseConfig");
    return choose(display, copy, configs, size, count);
}

EGLSurface eglCreateWindowSurface(EGLDisplay display, EGLConfig config, struct ANativeWindow *window,
                                  const EGLint *attributes) {
    (void)attributes;
    const EGLint size[] = {EGL_WIDTH, window->width, EGL_HEIGHT, window->height, EGL_NONE};
    EGLSurface (*pbuffer)(EGLDisplay, EGLConfig, const EGLint *) =
        (EGLSurface (*)(EGLDisplay, EGLConfig, const EGLint *))real("eglCreatePbufferSurface");
    return pbuffer(display, config, size);
}
