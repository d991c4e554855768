/* Stands in for libandroid.so: a window is the harness's surface (its width and height), and the
   asset manager is never used by the game's reads (they go to the asset folder's files). */
#include <stdlib.h>

typedef struct ANativeWindow {
    int width;
    int height;
    int references;
} ANativeWindow;

/* The harness's android.view.Surface: just a size. */
struct EmulatedSurface {
    int width;
    int height;
};

static int asset_manager;

void *AAssetManager_fromJava(void *env, void *assetManager) {
    (void)env;
    (void)assetManager;
    return &asset_manager;
}

ANativeWindow *ANativeWindow_fromSurface(void *env, void *surface) {
    (void)env;
    const struct EmulatedSurface *s = surface;
    ANativeWindow *w = malloc(sizeof *w);
    w->width = s->width;
    w->height = s->height;
    w->references = 1;
    return w;
}

void ANativeWindow_acquire(ANativeWindow *w) { ++w->references; }

void ANativeWindow_release(ANativeWindow *w) {
    if (--w->references == 0) free(w);
}

int ANativeWindow_getWidth(ANativeWindow *w) { return w->width; }

int ANativeWindow_getHeight(ANativeWindow *w) { return w->height; }
