// Destroying a mutex that another thread still holds waits, briefly, for that thread to let go.
//
// Mesa's software rasteriser (llvmpipe, Debian 12's Mesa 22.3) signals a fence from a rasteriser
// thread under the fence's mutex, while the drawing thread reads the fence's count without that
// mutex. The drawing thread can see the fence done between the count's increment and the unlock,
// recycle the scene and free the fence; the rasteriser then unlocks freed memory. The unlock's
// four zero bytes land in a freed heap block: glibc later aborts ("free(): corrupted unsorted
// chunks") or crashes inside malloc, at a random moment, more often on a loaded machine.
//
// The driver destroys the fence's mutex before freeing it. Defined here, in the executable, that
// destroy first takes the mutex and gives it back: a holder still inside its critical section, or
// inside its unlock (glibc counts the user out before it releases the lock word), is waited for.
// A mutex nobody holds is taken at once, and its destroy is then the C library's, as before.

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
    for (int i = 0; i < kTries; ++i) {
        int taken = pthread_mutex_trylock(mutex);
        // Taken and given back: every holder is out, and nobody may take it now.
        if (taken == 0) {
            pthread_mutex_unlock(mutex);
            break;
        }
        if (taken != EBUSY) break;
        timespec pause{0, kPauseNanoseconds};
        nanosleep(&pause, nullptr);
    }
    // Still held after the wait (by the caller itself, say): refused as it always was.
    return destroy(mutex);
}
