/* Preloaded into the game by fence_race.sh: every condition broadcast made off the main thread is
 * followed by a millisecond's sleep, inside the caller's critical section. The software
 * rasteriser signals its fences so (lock, count, broadcast, unlock), and the sleep holds the gap
 * before the unlock open long enough for the drawing thread to free the fence in it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

int pthread_cond_broadcast(pthread_cond_t* cond)
{
    static int (*next)(pthread_cond_t*);
    if (!next) next = (int (*)(pthread_cond_t*))dlsym(RTLD_NEXT, "pthread_cond_broadcast");
    int result = next(cond);
    if (getpid() != (pid_t)syscall(SYS_gettid)) usleep(1000);
    return result;
}
