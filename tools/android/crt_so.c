/* The start-up object of an Android shared library (what the NDK calls crtbegin_so/crtend_so):
   the handle that registers the library's static destructors, the hook that runs them when the
   library is unloaded, and the note that names the API level it was built for. */

extern void __cxa_finalize(void *);

/* __cxa_atexit keys each library's destructors by this address. */
__attribute__((visibility("hidden"))) void *__dso_handle = &__dso_handle;

__attribute__((destructor, used)) static void run_static_destructors(void) {
    __cxa_finalize(__dso_handle);
}

/* The ELF note the platform reads as the library's target API level. */
__attribute__((section(".note.android.ident"), aligned(4), used)) static const struct {
    int namesz, descsz, type;
    char name[8];
    int api;
    char ndk_version[64], ndk_build[64];
} android_ident = {8, 4 + 64 + 64, 1, "Android", __ANDROID_MIN_SDK_VERSION__, "", ""};
