/*
 * Stderr goes through a pipe: forwardStderrToLog points it at the write end and starts a detached
 * thread on pump, which reads the other end, gathers bytes into lines and hands each to writeLine.
 * That picks the log tag from the line itself.
 */
#include "logcat.h"

#include <android/log.h>

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace glimmerly {

namespace {

constexpr const char* kDefaultTag = "glimmerly";

void writeLine(const std::string& line)
{
    // "[tag] text" is the engine's form; anything else goes under the app's tag.
    size_t close = line.find("] ");
    // "[host] ready" has close at 5, so the tag is the 4 characters "host" and the text starts at
    // 7.
    if (line.size() > 1 && line[0] == '[' && close != std::string::npos && close < 64) {
        std::string tag = line.substr(1, close - 1);
        __android_log_write(ANDROID_LOG_DEBUG, tag.c_str(), line.c_str() + close + 2);
    } else {
        __android_log_write(ANDROID_LOG_DEBUG, kDefaultTag, line.c_str());
    }
}

void* pump(void* arg)
{
    int fd = int(reinterpret_cast<intptr_t>(arg));
    std::string line;
    char buffer[512];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        // A line may span several reads, so it is kept between them; beyond 4000 bytes the rest is
        // dropped up to the newline.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                writeLine(line);
                line.clear();
            } else if (line.size() < 4000) {
                line += buffer[i];
            }
        }
    }
    if (!line.empty()) writeLine(line);
    close(fd);
    return nullptr;
}

} // namespace

void forwardStderrToLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        int fds[2];
        if (pipe(fds) != 0) return;
        setvbuf(stderr, nullptr, _IOLBF, 0);
        if (dup2(fds[1], STDERR_FILENO) < 0) {
            close(fds[0]);
            close(fds[1]);
            return;
        }
        // Stderr itself now holds the write end open.
        close(fds[1]);
        pthread_t thread;
        if (pthread_create(&thread, nullptr, pump, reinterpret_cast<void*>(intptr_t(fds[0]))) == 0)
            pthread_detach(thread);
    });
}

} // namespace glimmerly
