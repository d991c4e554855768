/* Loads an Android library with every symbol bound at once (so its imports resolve and its
   static constructors run), finds the JNI entry point SYMBOL, and, unless EXPECTED is "load",
   calls it as the probe app's activity does, with a JNIEnv of its own that knows the calls that
   entry point makes. Prints "result N" and exits 0 when N is EXPECTED. */
#include <dlfcn.h>
#include <jni.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *get_chars(JNIEnv *env, jstring text, jboolean *copy) {
    (void)env;
    if (copy) *copy = JNI_FALSE;
    return (const char *)text;
}

static void release_chars(JNIEnv *env, jstring text, const char *chars) {
    (void)env;
    (void)text;
    (void)chars;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: harness LIBRARY SYMBOL EXPECTED\n");
        return 2;
    }
    void *lib = dlopen(argv[1], RTLD_NOW);
    if (!lib) {
        fprintf(stderr, "Failed to load '%s': %s.\n", argv[1], dlerror());
        return 1;
    }
    jint (*run)(JNIEnv *, jclass, jstring) = (jint (*)(JNIEnv *, jclass, jstring))dlsym(lib, argv[2]);
    if (!run) {
        fprintf(stderr, "Failed to find '%s': %s.\n", argv[2], dlerror());
        return 1;
    }
    if (strcmp(argv[3], "load") == 0) {
        printf("loaded, %s found\n", argv[2]);
        return 0;
    }
    struct JNINativeInterface functions;
    memset(&functions, 0, sizeof functions);
    functions.GetStringUTFChars = get_chars;
    functions.ReleaseStringUTFChars = release_chars;
    const struct JNINativeInterface *env = &functions;
    jint result = run(&env, NULL, (jstring) "probe");
    printf("result %d\n", (int)result);
    return result == (jint)atoi(argv[3]) ? 0 : 1;
}
