// The driver guard: a mutex destroyed while another thread holds it is destroyed only once that
// thread has let go, as the software rasteriser's fences need.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(HeldMutexDestroyTest, ADestroyWhileAnotherThreadHoldsTheMutexReturnsOnlyAfterItsUnlock)
{
    auto mutex = std::make_unique<pthread_mutex_t>();
    ASSERT_EQ(pthread_mutex_init(mutex.get(), nullptr), 0);
    std::atomic<bool> held{false}, lastWriteDone{false};
    std::thread holder([&] {
        pthread_mutex_lock(mutex.get());
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The holder's last write to what the mutex guards, as a fence's count before its unlock.
        lastWriteDone = true;
        pthread_mutex_unlock(mutex.get());
    });
    while (!held) std::this_thread::yield();
    EXPECT_EQ(pthread_mutex_destroy(mutex.get()), 0);
    // The memory may be freed now: the holder must be past its unlock.
    EXPECT_TRUE(lastWriteDone);
    holder.join();
}

TEST(HeldMutexDestroyTest, AMutexNobodyHoldsIsDestroyedAtOnceAndOneItsOwnThreadHoldsIsRefusedWithoutHanging)
{
    pthread_mutex_t free = PTHREAD_MUTEX_INITIALIZER;
    EXPECT_EQ(pthread_mutex_destroy(&free), 0);

    pthread_mutex_t mine = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_lock(&mine);
    // Its holder is the caller, who cannot let go while it waits: refused, as without the guard.
    EXPECT_EQ(pthread_mutex_destroy(&mine), EBUSY);
    pthread_mutex_unlock(&mine);
    EXPECT_EQ(pthread_mutex_destroy(&mine), 0);
}

} // namespace
