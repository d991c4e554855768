/* Drives the game's Android library as its activity does (GameLib's entry points, in the render
   thread's order) with a JNIEnv and JavaVM of its own, following a play script: `wait SECONDS`,
   `tap X Y`, `drag X1 Y1 X2 Y2 SECONDS` (design-grid points, origin bottom-left; at 768 x 1024 a
   point is a window pixel, counted from the top), `key
   back`, `background`, `foreground`, `shot NAME` (the frame read back into OUT/NAME as PPM).
   Each touch and key event is followed by one frame, as the headless host's are. Java calls the
   game makes (audio, host methods) answer 0. Usage:
     game_harness LIBRARY ASSET_DIR FILES_DIR SCRIPT OUT_DIR [WxH] */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <jni.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The window: 768 x 1024 unless a sixth argument says WxH (the design grid scales to it). */
static int WIDTH = 768, HEIGHT = 1024;
/* One sixtieth of a second in nanoseconds. frames_for counts 60 frames to a second, so the two
   must change together. */
#define FRAME_NS 16666667LL

/* The libandroid shim reads this through a bare pointer with its own declaration of the struct, so
   the fields must keep the same order and types in both. */
struct EmulatedSurface {
    int width;
    int height;
};

/* A Java string: its UTF-16 units. */
struct String {
    jsize length;
    jchar units[];
};

/* A Java int[] or float[]. */
struct Array {
    jsize length;
    /* One layout serves both array kinds, because GetArrayLength gets either without knowing
       which. Sixteen elements are the limit; touch() uses one. */
    union {
        jint ints[16];
        jfloat floats[16];
    } v;
};

/* Fills each JNI slot that has no function of its own. It ignores whatever arguments the caller
   passes and answers 0 or NULL, which also lets calls such as DeleteLocalRef do nothing. */
static void *zero(void) { return NULL; }
static jint get_java_vm(JNIEnv *env, JavaVM **vm);
/* Any class is found. The handle only has to be non-null, since JNI reports a missing class as
   NULL; it must not be dereferenced. */
static jclass find_class(JNIEnv *env, const char *name) { (void)env; (void)name; return (jclass)1; }
static jclass get_object_class(JNIEnv *env, jobject o) { (void)env; (void)o; return (jclass)1; }
/* All methods share one ID, so calls can't be told apart; the Call...Method slots go to zero()
   anyway. */
static jmethodID method_id(JNIEnv *env, jclass c, const char *n, const char *s) {
    (void)env; (void)c; (void)n; (void)s;
    return (jmethodID)1;
}
/* Objects here neither move nor get collected, so the reference itself can serve as the global
   one. */
static jobject new_global_ref(JNIEnv *env, jobject o) { (void)env; return o; }
/* Frames aren't tracked: the push is answered 0, which means success, and the pop hands its result
   back. */
static jobject pop_local_frame(JNIEnv *env, jobject o) { (void)env; return o; }
/* Copies the units, so the caller's buffer may go away afterwards. The string is never freed, as
   deleting a reference does nothing here. */
static jstring new_string(JNIEnv *env, const jchar *units, jsize length) {
    (void)env;
    struct String *s = malloc(sizeof *s + sizeof(jchar) * (size_t)(length + 1));
    s->length = length;
    memcpy(s->units, units, sizeof(jchar) * (size_t)length);
    return (jstring)s;
}
static jsize string_length(JNIEnv *env, jstring s) { (void)env; return ((struct String *)s)->length; }
static const jchar *string_chars(JNIEnv *env, jstring s, jboolean *copy) {
    (void)env;
    /* The caller gets the string's own units, not a copy, so the release function has nothing to
       free. */
    if (copy) *copy = JNI_FALSE;
    return ((struct String *)s)->units;
}
static void release_string_chars(JNIEnv *env, jstring s, const jchar *c) { (void)env; (void)s; (void)c; }
static jsize array_length(JNIEnv *env, jarray a) { (void)env; return ((struct Array *)a)->length; }
static void int_region(JNIEnv *env, jintArray a, jsize start, jsize n, jint *out) {
    (void)env;
    /* No range is checked: start + n has to stay within the array's 16 elements. */
    memcpy(out, ((struct Array *)a)->v.ints + start, sizeof(jint) * (size_t)n);
}
static void float_region(JNIEnv *env, jfloatArray a, jsize start, jsize n, jfloat *out) {
    (void)env;
    memcpy(out, ((struct Array *)a)->v.floats + start, sizeof(jfloat) * (size_t)n);
}

static struct JNINativeInterface functions;
static const struct JNINativeInterface *env_table = &functions;
/* In C a JNIEnv is itself a pointer to the function table, hence the two levels. All three are
   static so that the library may keep the pointer between calls. */
static JNIEnv *env = &env_table;

/* Every thread is given the same env. That works because the functions keep no state per thread. */
static jint attach(JavaVM *vm, JNIEnv **out, void *args) { (void)vm; (void)args; *out = env; return JNI_OK; }
static jint detach(JavaVM *vm) { (void)vm; return JNI_OK; }
/* Reports any thread as already attached, whatever version it asks for. */
static jint get_env(JavaVM *vm, void **out, jint version) { (void)vm; (void)version; *out = env; return JNI_OK; }
static struct JNIInvokeInterface vm_functions;
static const struct JNIInvokeInterface *vm_table = &vm_functions;
static jint get_java_vm(JNIEnv *e, JavaVM **vm) { (void)e; *vm = (JavaVM *)&vm_table; return JNI_OK; }

static void set_up_jni(void) {
    void **slots = (void **)&functions;
    /* The whole table is filled first and the real functions set after it; the other way round,
       this loop would wipe them out. */
    for (size_t i = 0; i < sizeof functions / sizeof(void *); ++i) slots[i] = (void *)zero;
    functions.GetJavaVM = get_java_vm;
    functions.FindClass = find_class;
    functions.GetObjectClass = get_object_class;
    functions.GetMethodID = method_id;
    functions.GetStaticMethodID = method_id;
    functions.NewGlobalRef = new_global_ref;
    functions.PopLocalFrame = pop_local_frame;
    functions.NewString = new_string;
    functions.GetStringLength = string_length;
    functions.GetStringChars = string_chars;
    functions.ReleaseStringChars = release_string_chars;
    functions.GetArrayLength = array_length;
    functions.GetIntArrayRegion = int_region;
    functions.GetFloatArrayRegion = float_region;
    void **vslots = (void **)&vm_functions;
    for (size_t i = 0; i < sizeof vm_functions / sizeof(void *); ++i) vslots[i] = (void *)zero;
    vm_functions.AttachCurrentThread = attach;
    vm_functions.AttachCurrentThreadAsDaemon = attach;
    vm_functions.DetachCurrentThread = detach;
    vm_functions.GetEnv = get_env;
}

static jstring java_string(const char *text) {
    jchar units[4096];
    jsize n = 0;
    /* Each byte becomes one unit, which is right for ASCII. The cast stops sign extension: byte
       0xE9 gives 0x00E9, not 0xFFE9. Text beyond 4095 bytes is cut. */
    for (; text[n] && n < 4095; ++n) units[n] = (unsigned char)text[n];
    return new_string(env, units, n);
}

/* These types must match the library's exported functions exactly: the addresses come from dlsym
   and are cast, so no compiler compares them. */
typedef jlong (*Create)(JNIEnv *, jclass, jobject, jobject, jstring, jstring, jstring);
typedef void (*SurfaceCreated)(JNIEnv *, jclass, jlong, jobject);
typedef void (*SurfaceChanged)(JNIEnv *, jclass, jlong, jint, jint);
typedef jboolean (*Frame)(JNIEnv *, jclass, jlong, jlong);
typedef void (*Touch)(JNIEnv *, jclass, jlong, jint, jintArray, jfloatArray, jfloatArray);
typedef void (*Key)(JNIEnv *, jclass, jlong, jint, jboolean);
typedef void (*Lifecycle)(JNIEnv *, jclass, jlong);

static void *lib;
static jlong game;
/* Simulated time, moved only by frame(). A script therefore plays the same game time however
   slowly the emulator runs. */
static long long now_ns;
static long frames;
static Frame frame_fn;
static Touch touch_fn;

/* Looks up one native method by its JNI export name. A missing one ends the process, so callers
   use the result unchecked. */
static void *entry(const char *name) {
    char full[128];
    snprintf(full, sizeof full, "Java_org_glimmerly_game_GameLib_%s", name);
    void *f = dlsym(lib, full);
    if (!f) {
        fprintf(stderr, "Failed to find '%s': %s.\n", full, dlerror());
        exit(1);
    }
    return f;
}

static void frame(void) {
    /* The clock moves before the call, so the first frame is given 16666667 rather than 0. */
    now_ns += FRAME_NS;
    ++frames;
    frame_fn(env, NULL, game, now_ns);
}

/* Phase 0 presses, 1 moves and 2 lifts. One scale, from the width, serves both axes, and y is
   turned over: at 1536 x 2048 the point (100, 200) becomes (200, 1648). The arrays live on the
   stack, so they are valid only during the call. */
static void touch(int phase, float x, float y) {
    const float scale = (float)WIDTH / 768.0f;
    struct Array ids = {1, {.ints = {0}}}, xs = {1, {.floats = {x * scale}}},
                 ys = {1, {.floats = {(float)HEIGHT - y * scale}}};
    touch_fn(env, NULL, game, phase, (jintArray)&ids, (jfloatArray)&xs, (jfloatArray)&ys);
}

/* Rounds to the nearest frame: 0.5 s gives 30, and 0.008 s gives 0. */
static long frames_for(double seconds) { return (long)(seconds * 60.0 + 0.5); }

/* Looks glReadPixels up through the library's handle, so the harness needs no GL library of its
   own. Returns 1 if the file can't be opened, else 0. */
static int shot(const char *dir, const char *name) {
    void (*read_pixels)(int, int, int, int, unsigned, unsigned, void *) =
        (void (*)(int, int, int, int, unsigned, unsigned, void *))dlsym(lib, "glReadPixels");
    unsigned char *pixels = malloc((size_t)WIDTH * (size_t)HEIGHT * 4);
    read_pixels(0, 0, WIDTH, HEIGHT, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixels);
    char path[1024];
    snprintf(path, sizeof path, "%s/%s.ppm", dir, name);
    FILE *f = fopen(path, "wb");
    if (!f) {
        free(pixels);
        return 1;
    }
    fprintf(f, "P6\n%d %d\n255\n", WIDTH, HEIGHT);
    /* GL delivers the bottom row first and PPM wants the top one first, so rows are written in
       reverse. Three of each pixel's four bytes are written, dropping alpha. */
    for (int y = HEIGHT - 1; y >= 0; --y)
        for (int x = 0; x < WIDTH; ++x) fwrite(pixels + (y * WIDTH + x) * 4, 1, 3, f);
    fclose(f);
    free(pixels);
    printf("shot %s at frame %ld\n", name, frames);
    fflush(stdout);
    return 0;
}

/* A crash names the library and offset of the faulting instruction, for llvm-symbolizer. */
static void on_crash(int sig, siginfo_t *info, void *context) {
    /* The register names used below are those of arm64 Linux. */
    ucontext_t *uc = context;
    void *pc = (void *)uc->uc_mcontext.pc;
    /* A jump to nowhere: the caller is in the link register. */
    if (!pc) pc = (void *)uc->uc_mcontext.regs[30];
    Dl_info where;
    char line[512];
    int n;
    /* The offset is counted from the library's load address: pc 0x7001234 with base 0x7000000
       prints 0x1234. An address outside any loaded library is printed as it is. */
    if (dladdr(pc, &where) && where.dli_fname)
        n = snprintf(line, sizeof line, "crash: signal %d at %s+0x%lx (address %p)\n", sig, where.dli_fname,
                     (unsigned long)((char *)pc - (char *)where.dli_fbase), info->si_addr);
    else
        n = snprintf(line, sizeof line, "crash: signal %d at %p (address %p)\n", sig, pc, info->si_addr);
    if (write(1, line, (size_t)n) < 0) _exit(3);
    /* _exit skips exit handlers and stdio flushing, which might fault again in a crashed process.
       Status 3 sets a crash apart from a failure (1) and wrong usage (2). */
    _exit(3);
}

int main(int argc, char **argv) {
    struct sigaction crash;
    memset(&crash, 0, sizeof crash);
    crash.sa_sigaction = on_crash;
    /* SA_SIGINFO selects the three-argument handler, which needs the context to find the faulting
       instruction. The handlers go in before dlopen, so a crash in a static constructor is
       reported too. */
    crash.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &crash, NULL);
    sigaction(SIGBUS, &crash, NULL);
    /* The size is parsed inside the test, and only with a seventh argv entry, so WIDTH and HEIGHT
       are final before anything uses them. */
    if (argc != 6 && !(argc == 7 && sscanf(argv[6], "%dx%d", &WIDTH, &HEIGHT) == 2)) {
        fprintf(stderr, "usage: game_harness LIBRARY ASSET_DIR FILES_DIR SCRIPT OUT_DIR [WxH]\n");
        return 2;
    }
    set_up_jni();
    /* RTLD_NOW makes an unresolved function fail here, with a message, instead of in the middle of
       a play. */
    lib = dlopen(argv[1], RTLD_NOW);
    if (!lib) {
        fprintf(stderr, "Failed to load '%s': %s.\n", argv[1], dlerror());
        return 1;
    }
    frame_fn = (Frame)entry("nativeFrame");
    touch_fn = (Touch)entry("nativeTouch");
    Key key = (Key)entry("nativeKey");
    Lifecycle pause = (Lifecycle)entry("nativePause"), resume = (Lifecycle)entry("nativeResume");
    /* A fresh start: no saved state. */
    game = ((Create)entry("nativeCreate"))(env, NULL, (jobject)1, (jobject)1, java_string(argv[2]),
                                           java_string(argv[3]), NULL);
    if (!game) {
        fprintf(stderr, "Failed to start the game: nativeCreate gave 0.\n");
        return 1;
    }
    /* Passed as the Java Surface object. Its size has to agree with the one given to
       nativeSurfaceChanged. */
    static struct EmulatedSurface surface;
    surface.width = WIDTH;
    surface.height = HEIGHT;
    ((SurfaceCreated)entry("nativeSurfaceCreated"))(env, NULL, game, (jobject)&surface);
    ((SurfaceChanged)entry("nativeSurfaceChanged"))(env, NULL, game, WIDTH, HEIGHT);

    FILE *script = fopen(argv[4], "r");
    if (!script) {
        fprintf(stderr, "Failed to open '%s'.\n", argv[4]);
        return 1;
    }
    char line[512];
    int status = 0;
    while (fgets(line, sizeof line, script)) {
        char *hash = strchr(line, '#');
        /* A # starts a comment that runs to the end of the line. */
        if (hash) *hash = 0;
        char word[64] = "", name[256];
        double a, b, c, d, s;
        /* Blank and comment-only lines yield no word and are skipped. A line with an unknown word,
           or with arguments that don't parse, matches no branch below and has no effect. */
        if (sscanf(line, "%63s", word) != 1) continue;
        if (!strcmp(word, "wait") && sscanf(line, "%*s %lf", &s) == 1) {
            for (long i = frames_for(s); i > 0; --i) frame();
        } else if (!strcmp(word, "tap") && sscanf(line, "%*s %lf %lf", &a, &b) == 2) {
            /* Press and lift are each followed by a frame, so the game sees them apart. */
            touch(0, (float)a, (float)b);
            frame();
            touch(2, (float)a, (float)b);
            frame();
        } else if (!strcmp(word, "drag") && sscanf(line, "%*s %lf %lf %lf %lf %lf", &a, &b, &c, &d, &s) == 5) {
            /* A drag of 0.5 s makes 30 moves and 32 frames, counting the press and the lift. With
               0 s the loop is skipped, so there is no division by zero. */
            long n = frames_for(s);
            touch(0, (float)a, (float)b);
            frame();
            for (long i = 1; i <= n; ++i) {
                double t = (double)i / (double)n;
                touch(1, (float)(a + (c - a) * t), (float)(b + (d - b) * t));
                frame();
            }
            touch(2, (float)c, (float)d);
            frame();
        } else if (!strcmp(word, "key")) {
            /* The press and the release in one frame, as the headless host's one key event. */
            key(env, NULL, game, 4 /* KEYCODE_BACK */, JNI_TRUE);
            key(env, NULL, game, 4, JNI_FALSE);
            frame();
        } else if (!strcmp(word, "background")) {
            /* Neither this nor foreground draws a frame or moves the clock. */
            pause(env, NULL, game);
        } else if (!strcmp(word, "foreground")) {
            resume(env, NULL, game);
        } else if (!strcmp(word, "shot") && sscanf(line, "%*s %255s", name) == 1) {
            /* The last extension is dropped because shot() adds its own: menu.png is written as
               menu.ppm. */
            char *dot = strrchr(name, '.');
            if (dot) *dot = 0;
            /* A failed shot doesn't stop the play, but its 1 is kept for the exit status. */
            status |= shot(argv[5], name);
        }
    }
    fclose(script);
    ((Lifecycle)entry("nativeSurfaceDestroyed"))(env, NULL, game);
    ((Lifecycle)entry("nativeDestroy"))(env, NULL, game);
    printf("frames %ld\n", frames);
    return status;
}
