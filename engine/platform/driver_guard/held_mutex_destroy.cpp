// Destroying a mutex that another thread still holds waits, briefly, for that thread to let go.
//
// Mesa's software rasteriser (llvmpipe, Debian 12's Mesa 22.3) signals a fence from a rasteriser
// thread under the fence's mutex, while the drawing thread reads the fence's count without that
// mutex. The drawing thread can see the fence done between the count's increment and the unlock,
// recycle the scene and free the fence; the rasteriser then unlocks freed memory. The unlock's
// four zero bytes land in a freed heap block: glibc later aborts ("free(): corrupted unsorted
// chunks") or crashes inside malloc, at a random moment, more often on a loaded machine.
//
// The driver destroys the fence's mutex before freeing it. glibc refuses to destroy a mutex that
// is held (EBUSY) but the driver frees the memory anyway; defined here, in the executable, this
// destroy waits until the holder unlocks, and only then destroys. A program that never destroys
// a held mutex sees no change: the first destroy succeeds as before.

#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <time.h>

namespace {

using Destroy = int (*)(pthread_mutex_t*);

Destroy systemDestroy()
{
    static const Destroy next = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
    return next;
}

// Long enough for a holder that was preempted between its last write and its unlock; short
// enough that a mutex held for good (a program's own fault) delays its destroy only a little.
constexpr int kTries = 2000;
constexpr long kPauseNanoseconds = 50'000;

} // namespace

extern "C" int pthread_mutex_destroy(pthread_mutex_t* mutex)
{
    Destroy destroy = systemDestroy();
    if (!destroy) return EINVAL;
    int result = destroy(mutex);
    for (int i = 0; result == EBUSY && i < kTries; ++i) {
        // Taken and given back: the holder is done with it, and nobody else may take it now.
        if (pthread_mutex_trylock(mutex) == 0) {
            pthread_mutex_unlock(mutex);
            return destroy(mutex);
        }
        timespec pause{0, kPauseNanoseconds};
        nanosleep(&pause, nullptr);
    }
    return result;
}
