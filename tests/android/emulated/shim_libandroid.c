/* Stands in for libandroid.so: a window is the harness's surface (its width and height), and the
   asset manager serves the files of the folder GLIMMERLY_EMULATED_ASSETS names (none without it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

/* An asset is an open file of the asset folder. */
typedef struct AAsset {
    FILE *file;
    long long length;
} AAsset;

AAsset *AAssetManager_open(void *manager, const char *name, int mode) {
    (void)manager;
    (void)mode;
    const char *root = getenv("GLIMMERLY_EMULATED_ASSETS");
    if (!root || !name || name[0] == '/' || strstr(name, "..")) return NULL;
    char path[4096];
    if (snprintf(path, sizeof path, "%s/%s", root, name) >= (int)sizeof path) return NULL;
    FILE *f = fopen(path, "rb");
    if (!f) return NULL;
    AAsset *a = malloc(sizeof *a);
    a->file = f;
    fseek(f, 0, SEEK_END);
    a->length = ftell(f);
    fseek(f, 0, SEEK_SET);
    return a;
}

long long AAsset_getLength64(AAsset *a) { return a->length; }

long AAsset_getLength(AAsset *a) { return (long)a->length; }

int AAsset_read(AAsset *a, void *buf, size_t count) {
    size_t n = fread(buf, 1, count, a->file);
    return n == 0 && ferror(a->file) ? -1 : (int)n;
}

void AAsset_close(AAsset *a) {
    fclose(a->file);
    free(a);
}
