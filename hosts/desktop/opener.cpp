/*
 * Starts the opener program on a checked target and leaves it running; each child's id is kept
 * until a later reap() finds it finished.
 */
#include "opener.h"

#include "engine/base/log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace glimmerly {

namespace {

// The opener reads an argument starting with '-' as an option: only links and absolute paths pass.
bool openable(const std::string& t)
{
    return t.rfind("https://", 0) == 0 || t.rfind("http://", 0) == 0 || (t.size() > 1 && t.front() == '/');
}

} // namespace

bool Opener::open(const std::string& target)
{
    reap();
    if (!openable(target)) {
        engine::logFailure("open", target, "only web links and absolute paths are opened");
        return false;
    }
    // argv needs writable strings, so both are copied.
    std::string program = program_, argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    if (int e = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); e != 0) {
        engine::logFailure("open", target, program_ + " cannot start: " + std::strerror(e));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void Opener::reap()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // 0 means still running and keeps the id; a collected child or an error drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace glimmerly
